#pragma once

#include <QImage>
#include <functional>
#include <memory>

#include "business/guiop/uIShowCommands.h"
#include "business/show/uShowAndDesignControl.h"
#include "entity/designed/uVideoFrameMedia.h"

class ISampledMedia;
class TPageMedia_CursorSampler;
class TScenePageManager;
class TSystemParameter;

// The main window's record commands over the program's show control. It
// owns the show control and the snapshot classes its pipelines draw with,
// and is the page manager's show control while it lives.
//
// The choice between recording only and recording with live publishing
// belongs to the service's recording-mode window; without a service every
// recording is recorded only (the local network can still watch it when the
// settings publish on the local port).
class TShowCommands : public IShowCommands {
 public:
  // aShowFrame, when set, gets every recorded frame (on the output thread)
  // for a window that shows the show.
  TShowCommands(TSystemParameter& aSettings, TScenePageManager& aPages,
                TShowAndDesignControl::THooks aHooks,
                std::function<void(const QImage&)> aShowFrame = {});
  ~TShowCommands() override;
  TShowCommands(const TShowCommands&) = delete;
  TShowCommands& operator=(const TShowCommands&) = delete;

  TRecordingRequest AskRecordingSettings() override;
  // The account seen logged in elsewhere: the program is asked to close
  // and the recording does not start. The check itself runs off this thread;
  // this asks for a fresh one and answers what is known.
  bool HandleRepeatLogin() override;
  bool ShowStart() override;
  bool IsRecordingWithoutSound() const override;
  TPlayState PlayState() const override;
  void ShowStop(std::function<void()> OnStopped) override;
  bool IsViewLocked() const override;
  void LockView() override;
  void UnLockView() override;

  // "播放视频": the live stream during a show, else the last recording.
  void PlayVideo();
  TShowAndDesignControl& Control() { return *FControl; }

  // The presentation cursor the show's frames carry.
  ISampledMedia* CursorMedia() const;

 private:
  TSystemParameter& FSettings;
  TScenePageManager& FPages;
  TVideoFrameMediaRegistry FFrameMedia;
  // Made before the control and freed after it: every pipeline samples it.
  std::unique_ptr<TPageMedia_CursorSampler> FCursorSampler;
  std::unique_ptr<TShowAndDesignControl> FControl;
};
