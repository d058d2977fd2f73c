#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <vector>

#include "business/show/uIShowPipeline.h"
#include "business/show/uShowContext.h"
#include "entity/programme/uIShowControlLink.h"

class TEvent;
class TLockPlay;
class TPlayVideo;
class TPlayingStateManager;
class TShowControl;
class TStopObjectsManager;

// Switches the program between designing and showing: starts a show
// (recorder, render engine, the page's media), pauses and resumes it, and
// stops it through the stop coordinator, after which the pipeline is thrown
// away and a fresh one built for the next show. Every operation runs on the
// GUI thread.
//
// The GUI side (message handling of the design panel, the panel lock, the
// status bar, message boxes, the service's playing state, the lock dialog)
// is reached only through Hooks, so the control runs the same without a
// window (the command line, tests).
class TShowAndDesignControl : public IShowControlLink {
 public:
  using TPipelineFactory = std::function<std::shared_ptr<IShowPipeline>(const TShowContext&)>;

  struct THooks {
    // false: switch the layout library's and the design panel's message
    // handling off; true: on again.
    std::function<void(bool IsEnable)> SetHandleMessages;
    std::function<void(bool IsLock)> LockDesignPanel;
    std::function<void(int PanelIndex, const QString& Text)> OutPutStatusBar;
    std::function<void(int PanelIndex, const QString& Text, int DelayTime)> OutPutStatusBarDelay;
    // A modal notice for the user (GUI thread only).
    std::function<void(const QString& Hint)> ShowHint;
    // Tells the service whether something is playing.
    std::function<void(int PlayingState)> SetPlayingState;
    // The "锁定视图" dialog: nullopt when cancelled, else whether to pause.
    std::function<std::optional<bool>()> AskLockOptions;
    // The microphone cannot be opened (Why says so): true to record without
    // sound this time.
    std::function<bool(const QString& Why)> AskRecordWithoutSound;
    // The recording ended by itself (a full disk): the window's own stop
    // command. Unset: the control stops the show itself.
    std::function<void()> StopRecording;
    // The player window ("播放视频"): see TPlayVideo::THooks.
    std::function<void(const QString& Path, int MediaType, int Width, int Height)> OpenPlayer;
    std::function<void()> ClosePlayer;
  };

  // aFactory builds each pipeline; unset: the real recording pipeline.
  TShowAndDesignControl(TShowContext aContext, THooks aHooks, TPipelineFactory aFactory = {});
  TShowAndDesignControl(const TShowAndDesignControl&) = delete;
  TShowAndDesignControl& operator=(const TShowAndDesignControl&) = delete;
  ~TShowAndDesignControl() override;

  // Starts the show. When the pipeline cannot start, the user is told why,
  // the state goes back to stopped and the result is false.
  bool ShowStart();
  // Begins a stop; OnShowStopFinsh runs on the GUI thread once every
  // worker has stopped and the file is finished. A second request while a
  // stop runs is ignored.
  void ShowStop();
  void ShowPause();
  void ShowRePlay();

  std::shared_ptr<TEvent> GetFrameEvent() const { return FrameEvent; }
  std::shared_ptr<TEvent> GetPlayStopEvent() const;

  // IShowControlLink
  TPlayState PlayState() const override { return FPlayState; }
  void LockSample() override;
  void UnLockSample() override;
  void PauseVideo() override;
  void RestoreVideo() override;
  void SetLockedPlayingViewItem(TPageViewItem* aViewItem) override;
  void CancelLockView() override;
  void SetCurrentPage() override;

  // The current pipeline (never null outside a rebuild).
  std::shared_ptr<IShowPipeline> ShowControl() const;
  // The same as the real recording pipeline, when it is one.
  std::shared_ptr<TShowControl> RecordingShowControl() const;
  bool IsStopping() const { return IsRepeatExecute; }
  // Why the last show's recording is not complete; empty when it is.
  QString LastStopError() const { return FLastStopError; }
  // The show started without sound because the microphone could not be
  // opened and the user agreed.
  bool IsRecordingWithoutSound() const { return FWithoutSound; }
  const TShowContext& Context() const { return FContext; }

  // Called on the GUI thread when a stop has completed.
  std::function<void()> OnShowStopFinsh;

  std::shared_ptr<TEvent> PlayingEvent;
  std::shared_ptr<TEvent> StoppingEvent;
  std::shared_ptr<TEvent> PausingEvent;
  std::unique_ptr<TLockPlay> LockPlay;
  std::unique_ptr<TPlayingStateManager> PlayingStateManager;
  // The recorded-video player ("播放视频"); null without settings.
  std::unique_ptr<TPlayVideo> PlayVideo;

 private:
  class TBusyBracket;
  std::shared_ptr<IShowPipeline> NewPipeline();
  void SetStateEvents(TPlayState aPlayState);
  void OnAllObjectsStopped();
  void ReportWorkerError(const QString& Message);
  void RecordingEndedItself(const QString& Why);

  TShowContext FContext;
  THooks FHooks;
  TPipelineFactory FFactory;
  std::shared_ptr<TEvent> FrameEvent;
  TPlayState FPlayState = TPlayState::Stopped;
  bool IsRepeatExecute = false;
  QString FLastStopError;
  bool FWithoutSound = false;
  std::weak_ptr<TStopObjectsManager> StopObjectsManager;
  // Guards the replacement of the pipeline against threads that read it.
  mutable std::mutex csFreeShowControl;
  std::shared_ptr<IShowPipeline> FShowControl;
  // The pipelines whose sample lock is held, innermost last: an unlock
  // always leaves the lock it took, even if the pipeline changed meanwhile.
  struct THeldSampleLock {
    std::shared_ptr<IShowPipeline> Pipeline;
    std::unique_lock<TCriticalSection_> Lock;
  };
  std::vector<THeldSampleLock> FSampleLocks;
  // Queued calls check it, so none runs after the control is gone.
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);
};
