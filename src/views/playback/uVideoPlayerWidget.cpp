#include "views/playback/uVideoPlayerWidget.h"

#include <QPainter>

TVideoPlayerWidget::TVideoPlayerWidget(QWidget* parent) : QWidget(parent) {
  setAttribute(Qt::WA_OpaquePaintEvent);
}

TVideoPlayerWidget::~TVideoPlayerWidget() {
  // No frame may be posted to a widget that is going away.
  FCore.Stop();
}

void TVideoPlayerWidget::Play(const QString& Url, const TAvPlayerCore::TOptions& Options) {
  FCore.Stop();
  const int generation = ++FGeneration;
  FFramesShown = 0;
  FLastError.clear();
  FFrame = QImage();
  {
    std::lock_guard lock(FWaitingLock);
    FWaiting = QImage();
    FTakePosted = false;
  }
  update();
  // Frames and the end arrive on the player thread; they reach the widget
  // as queued calls, which Qt drops if the widget is gone by then.
  FCore.Play(
      Url, Options,
      [this, generation](const QImage& Frame, std::int64_t) {
        std::lock_guard lock(FWaitingLock);
        FWaiting = Frame;
        if (FTakePosted) return;
        FTakePosted = true;
        QMetaObject::invokeMethod(
            this, [this, generation] { TakeFrame(generation); }, Qt::QueuedConnection);
      },
      [this, generation](const QString& Error) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, Error] {
              if (generation != FGeneration) return;
              FLastError = Error;
              update();
              emit Finished(Error);
            },
            Qt::QueuedConnection);
      });
}

void TVideoPlayerWidget::TakeFrame(int Generation) {
  // A hand-over an earlier playback posted leaves the slot to this one.
  if (Generation != FGeneration) return;
  QImage frame;
  {
    std::lock_guard lock(FWaitingLock);
    frame.swap(FWaiting);
    FTakePosted = false;
  }
  if (frame.isNull()) return;
  FFrame = std::move(frame);
  ++FFramesShown;
  update();
  emit FrameShown(FFramesShown);
}

void TVideoPlayerWidget::Stop() {
  FCore.Stop();
  ++FGeneration;
}

void TVideoPlayerWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (!FFrame.isNull()) {
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(rect(), FFrame);
    return;
  }
  painter.fillRect(rect(), Qt::black);
  QString text;
  if (!FLastError.isEmpty())
    text = QStringLiteral("无法播放视频。\n") + FLastError;
  else if (FCore.IsPlaying())
    text = QStringLiteral("正在打开视频...");
  if (text.isEmpty()) return;
  painter.setPen(Qt::white);
  painter.drawText(rect().adjusted(12, 12, -12, -12), Qt::AlignCenter | Qt::TextWordWrap, text);
}
