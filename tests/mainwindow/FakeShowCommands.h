#pragma once

#include <functional>

#include "business/guiop/uIShowCommands.h"

// A show that starts and stops when the test says so.
class TFakeShowCommands : public IShowCommands {
 public:
  TRecordingRequest Request{true, false, {}};
  bool RepeatLogin = false;
  bool StartSucceeds = true;
  TPlayState State = TPlayState::Stopped;
  bool Locked = false;
  int Starts = 0;
  int Stops = 0;
  std::function<void()> PendingStop;

  TRecordingRequest AskRecordingSettings() override { return Request; }
  bool HandleRepeatLogin() override { return RepeatLogin; }
  bool ShowStart() override {
    ++Starts;
    if (StartSucceeds) State = TPlayState::Playing;
    return StartSucceeds;
  }
  TPlayState PlayState() const override { return State; }
  void ShowStop(std::function<void()> OnStopped) override {
    ++Stops;
    PendingStop = std::move(OnStopped);
  }
  bool IsViewLocked() const override { return Locked; }
  void LockView() override { Locked = true; }
  void UnLockView() override { Locked = false; }

  // The stop finishes: the show is stopped and the caller is told.
  void FinishStop() {
    State = TPlayState::Stopped;
    if (auto done = std::move(PendingStop)) done();
  }
};
