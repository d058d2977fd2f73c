#include "entity/media/scrolltext/uDesignedMedia_ScrollText.h"

#include <QFontMetrics>
#include <QPainter>
#include <algorithm>
#include <chrono>
#include <cstdlib>

#include "entity/media/scrolltext/uMediaObject_ScrollText.h"
#include "entity/media/scrolltext/uVideoFrameMedia_ScrollText.h"
#include "entity/media/text/uMediaFontConvert.h"

namespace {

std::int64_t SteadyMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

bool IsVertical(std::int32_t Direct) {
  return Direct == sdUp || Direct == sdDown;
}

// The width the label's own estimate gives a text: half the font height per
// byte of its local (GBK) form, so a Chinese character counts a full height.
int EstimatedWidth(const QString& Text, int FontHeight) {
  int longest = 0;
  for (const QString& line : Text.split(QLatin1Char('\n'))) {
    int bytes = 0;
    for (QChar c : line) bytes += c.unicode() < 0x80 ? 1 : 2;
    longest = std::max(longest, bytes);
  }
  return std::abs(FontHeight) * longest / 2;
}

QString PlainBreaks(QString Text) {
  Text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  Text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return Text;
}

}  // namespace

TDesignedMedia_ScrollText::TDesignedMedia_ScrollText(TMediaObject_ScrollText* aMediaObject,
                                                     bool IsDeSerialize, TClock aClock)
    : TMediaFrame(aMediaObject, QStringLiteral("TVideoFrameMedia_ScrollText"), true),
      Model(aMediaObject),
      FClock(std::move(aClock)) {
  EnableFullScreen = false;
  FRunSince = Now();
  AttachFace(CreateFace());
  // A new scrolling text takes the label's colour as its background.
  if (!IsDeSerialize) Model->BackGroundColor = Model->ScrollLabel.Color;
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  ShowScrollText();
}

TDesignedMedia_ScrollText::~TDesignedMedia_ScrollText() {
  DetachFace();
}

std::int64_t TDesignedMedia_ScrollText::Now() const {
  return FClock ? FClock() : SteadyMs();
}

void TDesignedMedia_ScrollText::ShowScrollText() {
  const std::int32_t blend = std::clamp(Model->BlendVal, 0, 10);
  SetRenderLook(Model->IsTransparent, blend);
  // The stored label is read, never rewritten here: loading and saving a
  // project again changes no byte of it.
  const TScrollTextLabel& label = Model->ScrollLabel;
  // Left and right scrolling keeps one line; up and down wraps at the label.
  const bool wordWrap = IsVertical(Model->Direct);

  const QString text = PlainBreaks(Model->GetCaption());
  const QSize client = GetMediaConRect().size();
  QFont font;
  int txtWidth = 0;
  int txtHeight = 0;
  if (TMediaFontConvert::FontsAvailable()) {
    font = TMediaFontConvert::ToQFont(label.Font);
    const QFontMetrics metrics(font);
    const QRect measured =
        wordWrap ? metrics.boundingRect(QRect(0, 0, std::max(client.width(), 1), 1 << 20),
                                        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text)
                 : metrics.boundingRect(QRect(0, 0, 1 << 20, 1 << 20), Qt::AlignLeft | Qt::AlignTop,
                                        text);
    txtWidth = measured.width();
    txtHeight = measured.height();
  }
  txtWidth = std::max(txtWidth, EstimatedWidth(text, label.Font.Height));
  // One line centred in the label: by the font's real line height where
  // fonts are measured (CJK faces have tall lines), else by its character
  // height as the label always did.
  const int lineHeight = TMediaFontConvert::FontsAvailable() ? QFontMetrics(font).height()
                                                             : std::abs(label.Font.Height);
  const int textTop = (client.height() - lineHeight) / 2;

  TScrollMotion motion;
  motion.Direct = Model->Direct;
  // A step as wide as the label would jump over it.
  motion.Step = label.Step < client.width() ? label.Step : 0;
  motion.TxtWidth = txtWidth;
  motion.TxtHeight = txtHeight;
  motion.ClientWidth = client.width();
  motion.ClientHeight = client.height();
  UpdateRenderState([&](TMediaRenderState&) {
    FMotion = motion;
    FText = text;
    FFont = font;
    FFontColor = label.Font.Color;
    FColor = Model->BackGroundColor;
    FTransparent = Model->IsTransparent;
    FTextTop = textTop;
    FClient = client;
  });
  if (IMediaFace* face = Face()) face->RefreshContent();
}

TScrollMotion TDesignedMedia_ScrollText::Motion() const {
  auto lock = LockRenderState();
  return FMotion;
}

std::int64_t TDesignedMedia_ScrollText::PlayMsAt(std::int64_t Ms) const {
  return FPlayedMs + (FRunning ? std::max<std::int64_t>(Ms - FRunSince, 0) : 0);
}

int TDesignedMedia_ScrollText::PositionAt(std::int64_t Ms) const {
  auto lock = LockRenderState();
  return FMotion.PositionAfter(TScrollMotion::StepsAt(PlayMsAt(Ms)));
}

QRect TDesignedMedia_ScrollText::TextRectAt(int Pos) const {
  auto lock = LockRenderState();
  return TextRectLocked(Pos);
}

QRect TDesignedMedia_ScrollText::TextRectLocked(int Pos) const {
  // The text box is never narrower (or, scrolling up and down, lower) than
  // the text, so it is never cut short before it leaves the label.
  if (IsVertical(FMotion.Direct))
    return QRect(0, Pos + FTextTop, FClient.width(), std::max(FClient.height(), FMotion.TxtHeight));
  return QRect(Pos, FTextTop, std::max(FClient.width(), FMotion.TxtWidth) + 1, FClient.height());
}

void TDesignedMedia_ScrollText::SetRunning(bool Running) {
  const std::int64_t now = Now();
  UpdateRenderState([&](TMediaRenderState&) {
    if (Running == FRunning) return;
    if (Running) {
      FRunSince = now;
    } else {
      FPlayedMs = PlayMsAt(now);
    }
    FRunning = Running;
  });
}

std::int32_t TDesignedMedia_ScrollText::Play() {
  TMediaFrame::Play();
  SetRunning(true);
  return 0;
}

std::int32_t TDesignedMedia_ScrollText::Pause() {
  TMediaFrame::Pause();
  SetRunning(false);
  return 0;
}

std::int32_t TDesignedMedia_ScrollText::Stop() {
  TMediaFrame::Stop();
  SetRunning(false);
  return 0;
}

std::int32_t TDesignedMedia_ScrollText::Reset() {
  // Back at the start, and moving again: the design panel previews it.
  const std::int64_t now = Now();
  UpdateRenderState([&](TMediaRenderState&) {
    FPlayedMs = 0;
    FRunSince = now;
    FRunning = true;
  });
  if (IMediaFace* face = Face()) face->RefreshContent();
  return 0;
}

void TDesignedMedia_ScrollText::RefreshMedia() {
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  ShowScrollText();
  Model->WriteMediaData();
}

void TDesignedMedia_ScrollText::UpdatePosition() {
  StoreControlRect(*Model);
  ShowScrollText();
}

void TDesignedMedia_ScrollText::FillSnapshot(TVideoFrameMedia_ScrollText& Snapshot,
                                             std::int64_t Ms) const {
  const int pos = FMotion.PositionAfter(TScrollMotion::StepsAt(PlayMsAt(Ms)));
  Snapshot.Text = FText;
  Snapshot.Font = FFont;
  Snapshot.FontColor = FFontColor;
  Snapshot.Color = FColor;
  Snapshot.Transparent = FTransparent;
  Snapshot.WordWrap = IsVertical(FMotion.Direct);
  Snapshot.TextRect = TextRectLocked(pos);
}

void TDesignedMedia_ScrollText::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                              const TMediaRenderState&) {
  auto* snapshot = dynamic_cast<TVideoFrameMedia_ScrollText*>(&VideoFrameMedia);
  if (!snapshot) return;
  FillSnapshot(*snapshot, Now());
}

void TDesignedMedia_ScrollText::PaintContent(QImage& Target) {
  TVideoFrameMedia_ScrollText snapshot;
  {
    auto lock = LockRenderState();
    FillSnapshot(snapshot, Now());
  }
  snapshot.MediaRect = Target.rect();
  snapshot.Render(Target);
}

int TDesignedMedia_ScrollText::RepaintInterval() const {
  auto lock = LockRenderState();
  return FRunning && FMotion.Step != 0 ? TScrollMotion::StepPeriodMs : 0;
}
