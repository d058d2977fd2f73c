#pragma once

#include <QString>
#include <functional>

#include "entity/designed/uPlayState.h"

class TSystemParameter;

// Decides what the one "视频播放" window plays: the live stream while a show
// runs, otherwise the last recording. The window itself is the view layer's
// (TPlayVideoWindow), opened through the hooks.
class TPlayVideo {
 public:
  static constexpr const char* csNoVideo = "没有可播放的视频文件,请先录制视频！";

  struct THooks {
    std::function<TPlayState()> PlayState;
    std::function<void(int PanelIndex, const QString& Text, int DelayTime)> OutPutStatusBarDelay;
    std::function<void(const QString& Hint)> ShowHint;
    // Opens the player window on Path (MediaType 0 a file, 1 a live stream)
    // at the video's size; closes the open one, if any.
    std::function<void(const QString& Path, int MediaType, int Width, int Height)> OpenPlayer;
    std::function<void()> ClosePlayer;
  };

  TPlayVideo(TSystemParameter& aSettings, THooks aHooks);
  ~TPlayVideo();
  TPlayVideo(const TPlayVideo&) = delete;
  TPlayVideo& operator=(const TPlayVideo&) = delete;

  void Play();
  void PlayFile(const QString& VideoFile);

 private:
  void Open(const QString& Path, int MediaType);

  TSystemParameter& FSettings;
  THooks FHooks;
};
