/*
 * Design face of the text family. It holds a TTSText in the frame and sends every user edit to the
 * media through SetText. RefreshContent copies the model's text, font and colours into the
 * control. BeginEditing and EndEditing map to the control's double-click and lost-focus handlers.
 */
#include "views/media/text/uMediaFace_Text.h"

#include <algorithm>

#include "entity/media/text/uDesignedMedia_Text_Basic.h"
#include "entity/media/text/uMediaFontConvert.h"
#include "entity/media/text/uMediaObject_Text_Basic.h"

TMediaFace_Text::TMediaFace_Text(TDesignedMedia_Text_Basic& aMedia, QWidget* aPageContainer)
    : TMediaFrameFace(aMedia, aPageContainer), FTextMedia(aMedia) {
  // The media's IsOnlyRead goes to the control, which then never opens its editor.
  FTSText = new TTSText(ContentParent(), aMedia.IsOnlyRead);
  FTSText->OnTSTextChang = [this](const QString& Text) { FTextMedia.SetText(Text); };
  SetContent(FTSText.data());
}

TMediaFace_Text::~TMediaFace_Text() {
  // The control is a child widget that can outlive this face, and its callback captures this, so
  // it is cleared here so that no later edit calls into a destroyed face.
  if (FTSText) FTSText->OnTSTextChang = nullptr;
}

void TMediaFace_Text::RefreshContent() {
  if (!FTSText) return;
  // As with the picture face, Model must be present whenever a refresh runs.
  const TMediaObject_Text_Basic& model = *FTextMedia.Model;
  TTSText::TLook look;
  look.Text = model.Text;
  look.Font = TMediaFontConvert::ToQFont(model.Memo.Font);
  look.FontColor = model.Memo.Font.Color;
  look.BackGroundColor = model.BackGroundColor;
  look.Transparent = model.IsTransparent;
  // Same 0..10 clamp as the picture face: 12 becomes 10.
  look.BlendVal = std::clamp(model.BlendVal, 0, 10);
  FTSText->SetLook(look);
}

void TMediaFace_Text::BeginEditing() {
  if (FTSText) FTSText->OnTextImageDblClick();
}

void TMediaFace_Text::EndEditing() {
  if (FTSText) FTSText->OnLostFocuse();
}
