#include "entity/media/text/uDesignedMedia_Text_Basic.h"

#include <algorithm>

#include "entity/media/text/uMediaFontConvert.h"
#include "entity/media/text/uMediaObject_Text_Basic.h"
#include "entity/media/text/uVideoFrameMedia_Text.h"

TDesignedMedia_Text_Basic::TDesignedMedia_Text_Basic(TMediaObject_Text_Basic* aMediaObject,
                                                     bool aIsOnlyRead, bool IsDeSerialize)
    : TMediaFrame(aMediaObject, QStringLiteral("TVideoFrameMedia_Text"), true),
      Model(aMediaObject),
      IsOnlyRead(aIsOnlyRead) {
  AttachFace(CreateFace());
  if (!IsDeSerialize) {
    // A new text starts see-through, with the editor's colour kept for the
    // day it is made opaque.
    Model->BackGroundColor = Model->Memo.Color;
    Model->IsTransparent = true;
  }
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  ShowText();
  // A text read from a project keeps the height it was saved with until
  // something it wraps by changes, so that loading and saving again
  // changes no byte.
  FKeepStoredHeight = IsDeSerialize;
  // A new text was just typed into the input dialog: it starts as a
  // picture, selected and ready to be moved, not in its editor.
  if (!IsDeSerialize) OnTSTextChangHeigth();
}

TDesignedMedia_Text_Basic::~TDesignedMedia_Text_Basic() {
  DetachFace();
}

int TDesignedMedia_Text_Basic::FittedHeight() const {
  const int border = FrameBorder.GetBorderWidth(Model->Width);
  const QFont font = TMediaFontConvert::ToQFont(Model->Memo.Font);
  const int lineHeight = TMediaFontConvert::LineHeight(Model->Memo.Font);
  const int width = Model->Width - 2 * border;
  const int lines = TVideoFrameMedia_Text::LineCount(Model->Text, font, width);
  // Geometry stays within what the property panel allows.
  return std::clamp(lines * lineHeight + 2 * border, 1, 4096);
}

void TDesignedMedia_Text_Basic::RefreshMedia() {
  // The first refresh of a text read from a project is the reader's.
  const bool keepHeight = FKeepStoredHeight;
  FKeepStoredHeight = false;
  ApplyModel(keepHeight);
}

QString TDesignedMedia_Text_Basic::FitKey() const {
  return QStringLiteral("%1|%2|%3|%4")
      .arg(TMediaFontConvert::ToQFont(Model->Memo.Font).toString())
      .arg(Model->Width)
      .arg(FrameBorder.GetBorderWidth(Model->Width))
      .arg(Model->Text);
}

void TDesignedMedia_Text_Basic::ApplyModel(bool KeepHeight) {
  SetFrameBorder(*Model);
  // Without fonts (the command line's info and save) nothing is measured.
  if (TMediaFontConvert::FontsAvailable()) {
    const QString key = FitKey();
    if (!KeepHeight && key != FFittedKey) Model->Height = FittedHeight();
    FFittedKey = key;
  }
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  ShowText();
  Model->WriteMediaData();
}

void TDesignedMedia_Text_Basic::UpdatePosition() {
  StoreControlRect(*Model);
  ShowText();
  OnTSTextChangHeigth();
}

void TDesignedMedia_Text_Basic::OnLostFocuse() {
  if (IMediaFace* face = Face()) face->EndEditing();
}

void TDesignedMedia_Text_Basic::ShowText() {
  const std::int32_t blend = std::clamp(Model->BlendVal, 0, 10);
  SetRenderLook(Model->IsTransparent, blend);
  const TMediaFont& font = Model->Memo.Font;
  const QString fontDesc =
      TMediaFontConvert::FontsAvailable() ? TMediaFontConvert::ToQFont(font).toString() : QString();
  UpdateRenderState([&](TMediaRenderState&) {
    FText = Model->Text;
    FFontDesc = fontDesc;
    FFontColor = font.Color;
    FColor = Model->BackGroundColor;
    FTransparent = Model->IsTransparent;
  });
  if (IMediaFace* face = Face()) face->RefreshContent();
}

void TDesignedMedia_Text_Basic::SetText(const QString& Text) {
  Model->Text = Text;
  Model->WriteMediaData();
  ShowText();
  OnTSTextChangHeigth();
}

void TDesignedMedia_Text_Basic::OnTSTextChangHeigth() {
  FKeepStoredHeight = false;
  if (!TMediaFontConvert::FontsAvailable() || FitKey() == FFittedKey) return;
  ApplyModel(false);
}

void TDesignedMedia_Text_Basic::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                              const TMediaRenderState& State) {
  auto* snapshot = dynamic_cast<TVideoFrameMedia_Text*>(&VideoFrameMedia);
  if (!snapshot) return;
  snapshot->Text = FText;
  snapshot->TextRect = QRect(QPoint(0, 0), State.MediaConRect.size());
  QFont font;
  font.fromString(FFontDesc);
  snapshot->Font = font;
  snapshot->FontColor = FFontColor;
  snapshot->Color = FColor;
  snapshot->Transparent = FTransparent;
}
