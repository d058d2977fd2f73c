/*
 * Shows a label media. ShowLabel puts the caption and the fixed label font into the render state,
 * and SampleContent copies them with the constant colours into a frame snapshot. PaintContent
 * renders its own local snapshot onto the face's image. RefreshMedia applies the model's border,
 * rectangle and caption again, then writes the model's data items back.
 */
#include "entity/media/label/uDesignedMedia_Label.h"

#include "entity/media/label/uMediaObject_Label.h"
#include "entity/media/label/uVideoFrameMedia_Label.h"
#include "entity/media/text/uMediaFont.h"
#include "entity/media/text/uMediaFontConvert.h"

TDesignedMedia_Label::TDesignedMedia_Label(TMediaObject_Label* aMediaObject, bool)
    : TMediaFrame(aMediaObject, QStringLiteral("TVideoFrameMedia_Label"), true),
      Model(aMediaObject) {
  EnableFullScreen = false;
  AttachFace(CreateFace());
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  ShowLabel(Model->Caption);
}

TDesignedMedia_Label::~TDesignedMedia_Label() {
  DetachFace();
}

QFont TDesignedMedia_Label::LabelFont() {
  // With no fonts available, a default QFont is returned.
  if (!TMediaFontConvert::FontsAvailable()) return {};
  TMediaFont font;
  // A negative height is the character height: 12 pixels, which is 9 points at 96 dots per inch.
  font.Height = -12;
  font.Name = QStringLiteral("宋体");
  font.Style = 0;
  return TMediaFontConvert::ToQFont(font);
}

void TDesignedMedia_Label::ShowLabel(const QString& Caption) {
  SetRenderLook(Model->IsTransparent, 0);
  // The font is built outside the render-state lock; only the two assignments run under it.
  const QFont font = LabelFont();
  UpdateRenderState([&](TMediaRenderState&) {
    FText = Caption;
    FFont = font;
  });
  if (IMediaFace* face = Face()) face->RefreshContent();
}

void TDesignedMedia_Label::RefreshMedia() {
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  ShowLabel(Model->Caption);
  Model->WriteMediaData();
}

void TDesignedMedia_Label::UpdatePosition() {
  StoreControlRect(*Model);
}

void TDesignedMedia_Label::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                         const TMediaRenderState&) {
  auto* snapshot = dynamic_cast<TVideoFrameMedia_Label*>(&VideoFrameMedia);
  if (!snapshot) return;
  snapshot->Text = FText;
  snapshot->Font = FFont;
  snapshot->FontColor = LabelFontColor;
  snapshot->BackgroundColor = LabelColor;
}

void TDesignedMedia_Label::PaintContent(QImage& Target) {
  TVideoFrameMedia_Label snapshot;
  {
    // Text and font are copied under the lock because frame sampling can read them at the same
    // time. The colours are constants and need no lock.
    auto lock = LockRenderState();
    snapshot.Text = FText;
    snapshot.Font = FFont;
  }
  snapshot.FontColor = LabelFontColor;
  snapshot.BackgroundColor = LabelColor;
  snapshot.IsTransparent = Model->IsTransparent;
  snapshot.MediaRect = Target.rect();
  snapshot.Render(Target);
}
