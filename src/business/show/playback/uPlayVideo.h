#pragma once

#include <QPointer>
#include <QString>
#include <functional>

#include "entity/designed/uPlayState.h"

class TPlayVideo_MediaPlayerForm;
class TSystemParameter;

// Opens the one "视频播放" window: the live stream while a show runs,
// otherwise the last recording.
class TPlayVideo {
 public:
  static constexpr const char* csNoVideo = "没有可播放的视频文件,请先录制视频！";

  struct THooks {
    std::function<TPlayState()> PlayState;
    std::function<void(int PanelIndex, const QString& Text, int DelayTime)> OutPutStatusBarDelay;
    std::function<void(const QString& Hint)> ShowHint;
  };

  TPlayVideo(TSystemParameter& aSettings, THooks aHooks);
  ~TPlayVideo();
  TPlayVideo(const TPlayVideo&) = delete;
  TPlayVideo& operator=(const TPlayVideo&) = delete;

  void Play();
  void PlayFile(const QString& VideoFile);
  // Closes and frees the open window, if any.
  static void CloseWindow();

  // The open player window; null when none is open.
  static QPointer<TPlayVideo_MediaPlayerForm> PlayVideo_MediaPlayerForm;

 private:
  void Open(const QString& Path, int MediaType);

  TSystemParameter& FSettings;
  THooks FHooks;
};
