/*
 * Runs the show's lifecycle on the GUI thread. ShowStart starts the current pipeline and sets the
 * state events, and ShowPause and ShowRePlay move between playing and paused. ShowStop hands the
 * pipeline to a stop coordinator; once everything has stopped, OnAllObjectsStopped swaps in a
 * freshly built pipeline, clears the view lock and reports. Worker threads read the pipeline
 * pointer under csFreeShowControl, and every call queued back to the GUI thread checks FAlive
 * before touching the control.
 */
#include "business/show/uShowAndDesignControl.h"

#include <QCursor>
#include <QGuiApplication>

#include "business/show/playback/uPlayVideo.h"
#include "business/show/playstate/uPlayingStateManager.h"
#include "business/show/uLockPlay.h"
#include "business/show/uShowControl.h"
#include "common/components/threads/uEvent.h"
#include "common/components/threads/uMainThread.h"
#include "common/components/threads/uStopObjectsManager.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uISampledPage.h"
#include "entity/programme/uIScenePage.h"
#include "entity/programme/views/uPageViewItem.h"

// The hourglass and the design-time message handling switched off for the
// span of an operation, both restored however the operation ends.
class TShowAndDesignControl::TBusyBracket {
 public:
  explicit TBusyBracket(const THooks& aHooks) : FHooks(aHooks) {
    // The override cursor needs a GUI application, so under a plain core application (the command
    // line) it is skipped. FCursor remembers this, so the destructor restores only what was set.
    FCursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
    if (FCursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    if (FHooks.SetHandleMessages) FHooks.SetHandleMessages(false);
  }
  ~TBusyBracket() {
    if (FHooks.SetHandleMessages) FHooks.SetHandleMessages(true);
    if (FCursor) QGuiApplication::restoreOverrideCursor();
  }
  TBusyBracket(const TBusyBracket&) = delete;
  TBusyBracket& operator=(const TBusyBracket&) = delete;

 private:
  const THooks& FHooks;
  bool FCursor = false;
};

TShowAndDesignControl::TShowAndDesignControl(TShowContext aContext, THooks aHooks,
                                             TPipelineFactory aFactory)
    : PlayingEvent(std::make_shared<TEvent>(true, false)),
      StoppingEvent(std::make_shared<TEvent>(true, true)),
      PausingEvent(std::make_shared<TEvent>(true, false)),
      LockPlay(std::make_unique<TLockPlay>(*this)),
      PlayingStateManager(std::make_unique<TPlayingStateManager>()),
      FContext(std::move(aContext)),
      FHooks(std::move(aHooks)),
      FFactory(std::move(aFactory)),
      FrameEvent(FContext.FrameEvent ? FContext.FrameEvent : std::make_shared<TEvent>(true, true)) {
  // A frame event passed in is reused, and one made here is written back, so every pipeline built
  // from FContext shares the object GetFrameEvent returns.
  FContext.FrameEvent = FrameEvent;
  if (!FContext.ReportError) {
    // Workers report through these callbacks. Each call is queued to the GUI thread, and the weak
    // pointer, which expires once the destructor resets FAlive, drops it if the control is gone.
    std::weak_ptr<int> alive = FAlive;
    FContext.ReportError = [this, alive](const QString& Message) {
      TMainThread::Queue([this, alive, Message] {
        if (alive.lock()) ReportWorkerError(Message);
      });
    };
  }
  if (!FContext.RecordingEnded) {
    std::weak_ptr<int> alive = FAlive;
    FContext.RecordingEnded = [this, alive](const QString& Why) {
      TMainThread::Queue([this, alive, Why] {
        if (alive.lock()) RecordingEndedItself(Why);
      });
    };
  }
  // Without a factory each pipeline is the real recording one; a caller can pass a factory that
  // builds another IShowPipeline.
  if (!FFactory)
    FFactory = [](const TShowContext& Context) { return std::make_shared<TShowControl>(Context); };
  LockPlay->AskLockOptions = FHooks.AskLockOptions;
  PlayingStateManager->OutPutStatusBar = FHooks.OutPutStatusBar;
  // Both read the pipeline afresh on each call, so they follow the pipeline swapped in after a
  // stop; -1 and an empty text stand for no pipeline.
  PlayingStateManager->ConnectedClientsOf = [this] {
    std::shared_ptr<IShowPipeline> pipeline = ShowControl();
    return pipeline ? pipeline->GetConnectedClients() : -1;
  };
  PlayingStateManager->PushStatusOf = [this] {
    std::shared_ptr<IShowPipeline> pipeline = ShowControl();
    return pipeline ? pipeline->PushStatusText() : QString();
  };
  if (FContext.SystemParameter)
    PlayingStateManager->SetVideoFile(FContext.SystemParameter->VideoFile);
  if (FContext.SystemParameter) {
    TPlayVideo::THooks playHooks;
    playHooks.PlayState = [this] { return PlayState(); };
    playHooks.IsStopping = [this] { return IsStopping(); };
    playHooks.LivePort = [this] {
      std::shared_ptr<TShowControl> recording = RecordingShowControl();
      return recording ? recording->VideoRecordControl.LivePort() : 0;
    };
    playHooks.OutPutStatusBarDelay = FHooks.OutPutStatusBarDelay;
    playHooks.ShowHint = FHooks.ShowHint;
    playHooks.OpenPlayer = FHooks.OpenPlayer;
    playHooks.ClosePlayer = FHooks.ClosePlayer;
    PlayVideo = std::make_unique<TPlayVideo>(*FContext.SystemParameter, playHooks);
  }
  // The first pipeline is built at once, so ShowControl has one before the first start.
  FShowControl = NewPipeline();
}

TShowAndDesignControl::~TShowAndDesignControl() {
  // Expiring FAlive first makes queued calls that arrive during or after destruction do nothing.
  FAlive.reset();
  // The report thread reads the pipeline: it ends before the pipeline goes.
  PlayingStateManager.reset();
  // Held sample locks are released while their pipelines still exist; each entry keeps its own
  // pipeline alive until its lock is dropped.
  FSampleLocks.clear();
  std::lock_guard lock(csFreeShowControl);
  FShowControl.reset();
}

std::shared_ptr<IShowPipeline> TShowAndDesignControl::NewPipeline() {
  return FFactory(FContext);
}

std::shared_ptr<IShowPipeline> TShowAndDesignControl::ShowControl() const {
  std::lock_guard lock(csFreeShowControl);
  return FShowControl;
}

std::shared_ptr<TShowControl> TShowAndDesignControl::RecordingShowControl() const {
  return std::dynamic_pointer_cast<TShowControl>(ShowControl());
}

std::shared_ptr<TEvent> TShowAndDesignControl::GetPlayStopEvent() const {
  std::shared_ptr<IShowPipeline> pipeline = ShowControl();
  return pipeline ? pipeline->GetPlayStopEvent() : nullptr;
}

void TShowAndDesignControl::SetStateEvents(TPlayState aPlayState) {
  FPlayState = aPlayState;
  auto set = [](TEvent& Event, bool IsSet) { IsSet ? Event.SetEvent() : Event.ResetEvent(); };
  set(*PlayingEvent, aPlayState == TPlayState::Playing);
  set(*PausingEvent, aPlayState == TPlayState::Paused);
  set(*StoppingEvent, aPlayState == TPlayState::Stopped);
}

bool TShowAndDesignControl::ShowStart() {
  // IsRepeatExecute is true while a stop runs, so a start during a stop is refused too.
  if (FPlayState != TPlayState::Stopped || IsRepeatExecute) return false;
  FLastStopError.clear();
  FWithoutSound = false;
  FPlayState = TPlayState::Playing;
  // The result starts as a failure and is replaced inside the bracket by the pipeline's own
  // result, or by the not-ready message when there is no pipeline.
  TAvResult result = TAvResult::Failure(QString());
  {
    TBusyBracket busy(FHooks);
    std::shared_ptr<IShowPipeline> pipeline = ShowControl();
    result = pipeline ? pipeline->Start()
                      : TAvResult::Failure(QStringLiteral("录制视频的组件没有准备好!"));
    // The same pipeline is started again without sound only when the start failed, sound was the
    // cause, and the user agrees. FWithoutSound records whether that retry worked.
    if (!result && pipeline && pipeline->SoundUnavailable() && FHooks.AskRecordWithoutSound &&
        FHooks.AskRecordWithoutSound(result.Message())) {
      pipeline->SetSoundEnabled(false);
      result = pipeline->Start();
      FWithoutSound = result.Ok();
    }
    if (result) {
      SetStateEvents(TPlayState::Playing);
      if (FHooks.LockDesignPanel) FHooks.LockDesignPanel(true);
      if (FContext.SystemParameter)
        PlayingStateManager->SetVideoFile(FContext.SystemParameter->VideoFile);
      PlayingStateManager->Start();
    } else {
      // FPlayState was set to Playing before Start. On failure only it is reset; the events were
      // never touched.
      FPlayState = TPlayState::Stopped;
    }
  }
  // The hint is shown after the bracket has ended, so the modal notice comes with the normal
  // cursor and message handling back on.
  if (!result && FHooks.ShowHint) FHooks.ShowHint(result.Message());
  return result.Ok();
}

void TShowAndDesignControl::ShowPause() {
  if (FPlayState != TPlayState::Playing || IsRepeatExecute) return;
  TBusyBracket busy(FHooks);
  if (std::shared_ptr<IShowPipeline> pipeline = ShowControl()) pipeline->Pause();
  SetStateEvents(TPlayState::Paused);
}

void TShowAndDesignControl::ShowRePlay() {
  if (FPlayState != TPlayState::Paused || IsRepeatExecute) return;
  TBusyBracket busy(FHooks);
  if (std::shared_ptr<IShowPipeline> pipeline = ShowControl()) pipeline->RePlay();
  SetStateEvents(TPlayState::Playing);
}

void TShowAndDesignControl::ShowStop() {
  if (IsRepeatExecute) return;
  if (FPlayState == TPlayState::Stopped) {
    // Nothing runs: the caller's after-stop plan may go ahead at once.
    if (OnShowStopFinsh) OnShowStopFinsh();
    return;
  }
  // From here until OnAllObjectsStopped, every start, pause, replay and further stop is ignored.
  IsRepeatExecute = true;
  PlayingStateManager->Pause();
  // Message handling and the cursor are switched off by hand, not through TBusyBracket, because
  // they must stay off until the stop completes in a later callback.
  if (FHooks.SetHandleMessages) FHooks.SetHandleMessages(false);
  const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);

  std::shared_ptr<TStopObjectsManager> manager = TStopObjectsManager::Create();
  StopObjectsManager = manager;
  manager->Init();
  std::weak_ptr<int> alive = FAlive;
  // The callback may run after the control is gone, so alive guards it. The cursor flag is
  // captured because it was decided here.
  manager->SetOnAllObjectsStopped([this, alive, cursor] {
    if (!alive.lock()) return;
    if (cursor) QGuiApplication::restoreOverrideCursor();
    OnAllObjectsStopped();
  });
  manager->AddStoppedObject(ShowControl());
  manager->Execute();
}

void TShowAndDesignControl::OnAllObjectsStopped() {
  // Runs on every way out of this method. It turns message handling back on and clears the
  // stopping flag, then calls OnShowStopFinsh and tells the service nothing plays, in that order.
  struct TFinally {
    TShowAndDesignControl& Self;
    ~TFinally() {
      if (Self.FHooks.SetHandleMessages) Self.FHooks.SetHandleMessages(true);
      Self.IsRepeatExecute = false;
      if (Self.OnShowStopFinsh) Self.OnShowStopFinsh();
      if (Self.FHooks.SetPlayingState) Self.FHooks.SetPlayingState(0);
    }
  } finally{*this};

  if (FHooks.LockDesignPanel) FHooks.LockDesignPanel(false);
  // The old pipeline's error is read before the pipeline is replaced.
  if (std::shared_ptr<TShowControl> old = RecordingShowControl()) {
    const QString error = old->VideoRecordControl.LastError();
    if (!error.isEmpty()) FLastStopError = error;
  }
  // The fresh pipeline is built outside the lock and swapped in under it, so readers get either
  // the old or the new pointer.
  std::shared_ptr<IShowPipeline> fresh = NewPipeline();
  std::shared_ptr<IShowPipeline> old;
  {
    std::lock_guard lock(csFreeShowControl);
    old = std::move(FShowControl);
    FShowControl = std::move(fresh);
  }
  // Freed outside the lock: its threads have all ended already.
  old.reset();
  SetStateEvents(TPlayState::Stopped);
  // A lock belongs to the show that is over: the next one starts unlocked,
  // and its lock commands read the right way round.
  if (FContext.ScenePage && FContext.ScenePage->GetLockedPlayingViewItem())
    FContext.ScenePage->CancelLockPlay();
  LockPlay->LockStatus = TLockPlay::TLockStatus::Unlocked;
  if (FContext.ScenePage) FContext.ScenePage->Reset();
  if (!FLastStopError.isEmpty() && FHooks.ShowHint) FHooks.ShowHint(FLastStopError);
}

void TShowAndDesignControl::RecordingEndedItself(const QString& Why) {
  // Queued from a worker: by the time it runs the show may already be stopping or stopped, and
  // then nothing is done.
  if (FPlayState == TPlayState::Stopped || IsRepeatExecute) return;
  if (FHooks.OutPutStatusBar) FHooks.OutPutStatusBar(0, Why);
  // The window stops through its own command, which keeps its buttons and
  // plans in step; when it cannot just now (a question is open), or
  // without a window, the show stops here.
  if (FHooks.StopRecording) FHooks.StopRecording();
  // Checked again because StopRecording may already have started the stop.
  if (FPlayState != TPlayState::Stopped && !IsRepeatExecute) ShowStop();
}

void TShowAndDesignControl::ReportWorkerError(const QString& Message) {
  if (FHooks.OutPutStatusBarDelay)
    FHooks.OutPutStatusBarDelay(0, Message, 4000);
  else if (FHooks.OutPutStatusBar)
    FHooks.OutPutStatusBar(0, Message);
}

void TShowAndDesignControl::LockSample() {
  std::shared_ptr<IShowPipeline> pipeline = ShowControl();
  if (!pipeline) return;
  // The lock is stored together with the pipeline it belongs to, so UnLockSample releases that
  // same mutex even if a stop swapped the pipeline meanwhile.
  std::unique_lock<TCriticalSection_> lock(pipeline->GetSampleCriticalSection());
  FSampleLocks.push_back({std::move(pipeline), std::move(lock)});
}

void TShowAndDesignControl::UnLockSample() {
  // An unlock without a matching lock does nothing.
  if (!FSampleLocks.empty()) FSampleLocks.pop_back();
}

void TShowAndDesignControl::PauseVideo() {
  if (std::shared_ptr<IShowPipeline> pipeline = ShowControl()) pipeline->PauseVideo();
}

void TShowAndDesignControl::RestoreVideo() {
  if (std::shared_ptr<IShowPipeline> pipeline = ShowControl()) pipeline->RestoreVideo();
}

void TShowAndDesignControl::SetLockedPlayingViewItem(TPageViewItem* aViewItem) {
  std::shared_ptr<IShowPipeline> pipeline = ShowControl();
  if (!pipeline) return;
  // A view the sampler cannot read is no lock at all.
  if (auto* view = dynamic_cast<ISampledView*>(aViewItem))
    pipeline->SetLockedPlayingViewItem(view);
  else
    pipeline->CancelLockView();
}

void TShowAndDesignControl::CancelLockView() {
  if (std::shared_ptr<IShowPipeline> pipeline = ShowControl()) pipeline->CancelLockView();
}

void TShowAndDesignControl::SetCurrentPage() {
  std::shared_ptr<IShowPipeline> pipeline = ShowControl();
  if (pipeline && FContext.CurrentSampledPage)
    pipeline->SetCurrentPage(FContext.CurrentSampledPage());
}
