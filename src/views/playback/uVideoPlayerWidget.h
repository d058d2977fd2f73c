#pragma once

#include <QImage>
#include <QString>
#include <QWidget>

#include "platform/av/uAvPlayerCore.h"

// A widget that plays a file or a stream address with the shared player
// core and paints each frame stretched to its whole area.
class TVideoPlayerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit TVideoPlayerWidget(QWidget* parent = nullptr);
  ~TVideoPlayerWidget() override;

  void Play(const QString& Url, const TAvPlayerCore::TOptions& Options = {});
  void Stop();
  bool IsPlaying() const { return FCore.IsPlaying(); }

  int FramesShown() const { return FFramesShown; }
  QImage CurrentFrame() const { return FFrame; }
  // Why the last playback ended early; empty when it played to its end.
  QString LastError() const { return FLastError; }

 signals:
  void FrameShown(int FrameCount);
  void Finished(const QString& Error);

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  TAvPlayerCore FCore;
  QImage FFrame;
  int FFramesShown = 0;
  // Frames and ends posted by an earlier playback carry an older number
  // and are dropped.
  int FGeneration = 0;
  QString FLastError;
};
