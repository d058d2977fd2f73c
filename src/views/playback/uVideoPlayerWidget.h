#pragma once

#include <QImage>
#include <QString>
#include <QWidget>
#include <mutex>

#include "platform/av/uAvPlayerCore.h"

// A widget that plays a file or a stream address with the shared player
// core and paints the current picture stretched to its whole area; while
// opening, and when playback failed, it says so in the picture.
class TVideoPlayerWidget : public QWidget {
  Q_OBJECT

 public:
  explicit TVideoPlayerWidget(QWidget* parent = nullptr);
  ~TVideoPlayerWidget() override;

  void Play(const QString& Url, const TAvPlayerCore::TOptions& Options = {});
  void Stop();
  bool IsPlaying() const { return FCore.IsPlaying(); }
  // Pause, seek, volume and the position go straight to the core.
  TAvPlayerCore& Core() { return FCore; }
  const TAvPlayerCore& Core() const { return FCore; }

  // Pictures this widget has taken over (a burst the GUI thread could not
  // keep up with is taken as its newest picture).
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
  void TakeFrame(int Generation);

  TAvPlayerCore FCore;
  QImage FFrame;
  int FFramesShown = 0;
  // Frames and ends posted by an earlier playback carry an older number
  // and are dropped.
  int FGeneration = 0;
  QString FLastError;
  // The newest picture from the player thread, waiting for the GUI thread;
  // at most one hand-over is queued at a time, so a slow GUI holds one
  // picture, not a growing queue of them.
  std::mutex FWaitingLock;
  QImage FWaiting;
  bool FTakePosted = false;
};
