#pragma once

#include <QString>
#include <functional>

#include "entity/designed/uPlayState.h"

// What the main window needs of the show and recording to run its record
// commands: the "录制视频" settings window, the repeated-login check, the
// start and the asynchronous stop, the play state and the view lock. The
// show package provides it; until it does, the window keeps the recording
// commands unavailable.
class IShowCommands {
 public:
  struct TRecordingRequest {
    bool Confirmed = false;  // the settings window was confirmed
    bool IsPublishing = false;
    QString HostName;  // the service's host, shown while publishing
  };

  virtual ~IShowCommands() = default;

  // Shows the recording-settings window modally.
  virtual TRecordingRequest AskRecordingSettings() = 0;
  // True when the service reports that the account logged in elsewhere
  // (the close has then been requested).
  virtual bool HandleRepeatLogin() = 0;
  // Starts the show; false when it could not start (the user was told).
  virtual bool ShowStart() = 0;
  // The running (or last) show records no sound: the user chose so when the
  // microphone could not be opened.
  virtual bool IsRecordingWithoutSound() const { return false; }
  virtual TPlayState PlayState() const = 0;
  // Begins a stop. OnStopped runs once on the GUI thread when the stop has
  // completed; it must not run when the stop is given up.
  virtual void ShowStop(std::function<void()> OnStopped) = 0;
  // The playing view lock ("视图锁定" / "取消视图锁定").
  virtual bool IsViewLocked() const = 0;
  virtual void LockView() = 0;
  virtual void UnLockView() = 0;
};
