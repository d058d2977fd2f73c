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
  // Frames and the end arrive on the player thread; they reach the widget
  // as queued calls, which Qt drops if the widget is gone by then.
  FCore.Play(
      Url, Options,
      [this, generation](const QImage& Frame, std::int64_t) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, Frame] {
              if (generation != FGeneration) return;
              FFrame = Frame;
              ++FFramesShown;
              update();
              emit FrameShown(FFramesShown);
            },
            Qt::QueuedConnection);
      },
      [this, generation](const QString& Error) {
        QMetaObject::invokeMethod(
            this,
            [this, generation, Error] {
              if (generation != FGeneration) return;
              FLastError = Error;
              emit Finished(Error);
            },
            Qt::QueuedConnection);
      });
}

void TVideoPlayerWidget::Stop() {
  FCore.Stop();
  ++FGeneration;
}

void TVideoPlayerWidget::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  if (FFrame.isNull()) {
    painter.fillRect(rect(), Qt::black);
    return;
  }
  painter.setRenderHint(QPainter::SmoothPixmapTransform);
  painter.drawImage(rect(), FFrame);
}
