/*
 * Adapts the main window's record commands to one TShowAndDesignControl. It builds that control
 * from the program's context, together with the cursor sampler and frame-media registry it owns.
 * It stays the page manager's show control for its whole life. Starting moves the target file to a
 * fresh name first. Stopping wraps the caller's callback so the playing state is reported as 0.
 * Locking runs the control's LockPlay only from the opposite state.
 */
#include "business/show/uShowCommands.h"

#include "business/show/playback/uPlayVideo.h"
#include "business/show/uLockPlay.h"
#include "business/show/uRecordingFileName.h"
#include "business/show/uShowControlSetup.h"
#include "business/uOperation.h"
#include "business/webservice/uPlayingStateReporter.h"
#include "business/webservice/uRepeatLoginWatch.h"
#include "common/components/uCloseSystem.h"
#include "common/params/uSystemParameter.h"
#include "common/uSystem.h"
#include "entity/programme/pagemedia/uPageMedia_CursorSampler.h"
#include "entity/programme/uScenePageManager.h"

TShowCommands::TShowCommands(TSystemParameter& aSettings, TScenePageManager& aPages,
                             TShowAndDesignControl::THooks aHooks,
                             std::function<void(const QImage&)> aShowFrame)
    : FSettings(aSettings),
      FPages(aPages),
      FCursorSampler(std::make_unique<TPageMedia_CursorSampler>(aPages)) {
  // Frame media are registered before ProgramContext is handed the registry that the pipelines
  // will read.
  TShowControlSetup::RegisterFrameMedia(FFrameMedia);
  TShowContext context = TShowControlSetup::ProgramContext(aSettings, aPages, FFrameMedia);
  // The presentation cursor reaches the recording, as it shows on the panel.
  context.CursorMedia = FCursorSampler.get();
  context.ShowFrame = std::move(aShowFrame);
  FControl = std::make_unique<TShowAndDesignControl>(std::move(context), std::move(aHooks));
  FPages.SetShowControl(FControl.get());
}

// Detaches from the page manager first; the cursor sampler, declared before FControl, is destroyed
// after it.
TShowCommands::~TShowCommands() {
  // The pages must not reach a control that is going.
  FPages.SetShowControl(nullptr);
  FControl.reset();
}

// Answers without asking: a confirmed request that records without publishing.
IShowCommands::TRecordingRequest TShowCommands::AskRecordingSettings() {
  TRecordingRequest request;
  request.Confirmed = true;
  request.IsPublishing = false;
  return request;
}

// NextFree derives a name from the current VideoFile. When the control fails to start, VideoFile
// gets the previous name back, so a failed start leaves the settings unchanged.
bool TShowCommands::ShowStart() {
  // A recording made earlier stays: this one goes to the next free name.
  const QString previous = FSettings.VideoFile;
  const QString file = TRecordingFileName::NextFree(previous);
  FSettings.VideoFile = file;
  if (FControl->ShowStart()) return true;
  FSettings.VideoFile = previous;
  return false;
}

ISampledMedia* TShowCommands::CursorMedia() const {
  return FCursorSampler.get();
}

bool TShowCommands::IsRecordingWithoutSound() const {
  return FControl->IsRecordingWithoutSound();
}

TPlayState TShowCommands::PlayState() const {
  return FControl->PlayState();
}

void TShowCommands::ShowStop(std::function<void()> OnStopped) {
  // Replaces any earlier stop callback. It reports playing state 0 when an operation with a
  // reporter exists, then calls OnStopped if one was given.
  FControl->OnShowStopFinsh = [OnStopped = std::move(OnStopped)] {
    TOperation* operation = Sys ? Sys->OperationObject() : nullptr;
    if (operation && operation->PlayingStateReporter) operation->PlayingStateReporter->Report(0);
    if (OnStopped) OnStopped();
  };
  FControl->ShowStop();
}

bool TShowCommands::IsViewLocked() const {
  return FControl->LockPlay && FControl->LockPlay->LockStatus != TLockPlay::TLockStatus::Unlocked;
}

void TShowCommands::LockView() {
  // The same Execute serves both lock and unlock, so LockView and UnLockView each run it only from
  // the opposite state.
  if (FControl->LockPlay && !IsViewLocked()) FControl->LockPlay->Execute();
}

void TShowCommands::UnLockView() {
  if (FControl->LockPlay && IsViewLocked()) FControl->LockPlay->Execute();
}

void TShowCommands::PlayVideo() {
  if (FControl->PlayVideo) FControl->PlayVideo->Play();
}

// Returns false when there is no system, operation or watch, or when the fresh check has seen no
// repeat login. It returns true only after the close was requested.
bool TShowCommands::HandleRepeatLogin() {
  TOperation* operation = Sys ? Sys->OperationObject() : nullptr;
  TRepeatLoginWatch* watch = operation ? operation->RepeatLoginWatch : nullptr;
  if (!watch) return false;
  watch->CheckNow();
  if (!watch->RepeatLoginSeen()) return false;
  TCloseSystem().CloseSystem_RepeatLogin();
  return true;
}
