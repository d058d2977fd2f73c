#pragma once

#include <QString>
#include <functional>

#include "entity/designed/uPlayState.h"

class TSystemParameter;

// Decides what the one "视频播放" window plays: while a show publishes, its
// live stream; while a show only records, nothing (the file is still being
// written); otherwise the last recording. The window itself is the view
// layer's (TPlayVideoWindow), opened through the hooks.
class TPlayVideo {
 public:
  static constexpr const char* csNoVideo = "没有可播放的视频文件,请先录制视频！";
  static constexpr const char* csRecordingOnly =
      "本次录播只录制、不发布直播,正在录制的视频文件要停止录播后才能播放！";
  static constexpr const char* csStopping = "正在结束录制,请稍后再播放视频！";

  struct THooks {
    std::function<TPlayState()> PlayState;
    // A stop has begun and the file is being finished.
    std::function<bool()> IsStopping;
    // The port the running show serves its live stream on; 0 when it only
    // records. Asked only while no stop runs (a stop frees the server on
    // another thread).
    std::function<int()> LivePort;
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

  // The address this computer watches the show's live stream at: the
  // server on this computer itself, whatever address was published.
  static QString LiveAddress(int Port);

 private:
  void Open(const QString& Path, int MediaType);

  TSystemParameter& FSettings;
  THooks FHooks;
};
