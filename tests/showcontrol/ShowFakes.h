/*
 * Test doubles shared by the show-control suites. WaitUntil pumps the Qt event loop until a
 * condition holds. TFakeScenePage logs page commands and hands out a locked view, and
 * TFakePipeline lets a test choose whether a start fails and when a stop completes while it counts
 * every call. The fill classes give a real recording pipeline a page whose single media paints a
 * new hue each frame. They are tied together by the class name kFillClass, which RegisterFill
 * enters in the frame media registry for the snapshot type.
 */
#pragma once

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPainter>
#include <QStringList>
#include <atomic>
#include <functional>
#include <memory>

#include "business/show/uIShowPipeline.h"
#include "common/components/threads/uEvent.h"
#include "entity/designed/uISampledMedia.h"
#include "entity/designed/uISampledPage.h"
#include "entity/designed/uVideoFrameMedia.h"
#include "entity/programme/uIScenePage.h"

namespace showtest {

// Runs the GUI thread's queued calls until Done or the time is up.
inline bool WaitUntil(const std::function<bool()>& Done, int TimeoutMs = 30000) {
  QElapsedTimer timer;
  timer.start();
  while (!Done()) {
    // Gives up with false once TimeoutMs has passed without Done holding.
    if (timer.elapsed() > TimeoutMs) return false;
    // Each pass handles pending events for at most 20 ms before Done is checked again.
    QCoreApplication::processEvents(QEventLoop::AllEvents, 20);
  }
  return true;
}

// Records what the show control asks of the programme's pages.
class TFakeScenePage : public IScenePage {
 public:
  std::int32_t InitPage() override { return 0; }
  std::int32_t AddPage(bool) override { return 0; }
  std::int32_t AddView() override { return 0; }
  std::int32_t AddCurrentView() override { return 0; }
  void EditNodeText() override {}
  std::int32_t SetCurrentDesignedPage(TScenePage*) override { return 0; }
  TScenePage* GetCurrentDesignedPage() override { return nullptr; }
  TMediaObject* GetCurrentWhiteBoard() override { return nullptr; }
  TPageMedia_Cursor* GetCurrentPageMediaCursor() override { return nullptr; }
  TPageMedia_CursorList* GetPageMedia_CursorList() override { return nullptr; }
  TPageView* GetPageView() override { return nullptr; }
  void SetPage(int) override {}
  void DeletePage(int) override {}
  void Delete() override {}
  void ClearPage() override {}
  // Play, Pause, Stop, Reset, LockPlay and CancelLockPlay append their names to Calls, which tests
  // compare as an ordered log.
  void Play() override { Calls << "Play"; }
  void Pause() override { Calls << "Pause"; }
  void Stop() override {
    Calls << "Stop";
    // Stopping drops any locked view, so a stopped show leaves no lock behind.
    Locked = nullptr;
  }
  void Reset() override { Calls << "Reset"; }
  void LockPlay() override {
    Calls << "LockPlay";
    // Locking hands out LockedView, which GetLockedPlayingViewItem returns until a stop or a
    // cancel.
    Locked = LockedView;
  }
  TPageViewItem* GetLockedPlayingViewItem() override { return Locked; }
  void CancelLockPlay() override {
    Calls << "CancelLockPlay";
    Locked = nullptr;
  }
  void ExpandView() override {}
  void CollapseView() override {}
  void SetNote(const QString&) override {}
  void SetMainBackgroundMusic() override {}
  void CancelMainBackgroundMusic() override {}
  TPageMedia_Sound* GetMainBackgroundMusic() override { return nullptr; }
  void ShortCutKey_PlayBackgroundMusic() override {}
  void ShortCutKey_PauseBackgroundMusic() override {}

  QStringList Calls;
  // What LockPlay locks; any non-null address stands for a view.
  TPageViewItem* LockedView = reinterpret_cast<TPageViewItem*>(this);
  // Null while no view is locked.
  TPageViewItem* Locked = nullptr;
};

// A pipeline whose start and stop the test decides.
class TFakePipeline : public IShowPipeline {
 public:
  // Every attempt is counted, failed ones too; a non-empty StartError fails the start with that
  // text.
  TAvResult Start() override {
    ++StartCount;
    return StartError.isEmpty() ? TAvResult::Success() : TAvResult::Failure(StartError);
  }
  // Like the real pipeline, pausing also locks the recorded picture.
  void Pause() override {
    ++PauseCount;
    // Without Pages only the counters move.
    if (Pages) {
      Pages->LockPlay();
      Pages->Pause();
    }
  }
  void RePlay() override {
    ++RePlayCount;
    if (Pages) {
      Pages->CancelLockPlay();
      Pages->Play();
    }
  }
  void SafeStop() override {
    ++SafeStopCount;
    // Asking to stop only sets the stop event; the stop completes once Stopped is true.
    PlayStopEvent->SetEvent();
  }
  bool IsSafeStopped() override { return Stopped.load(); }
  std::shared_ptr<TEvent> GetPlayStopEvent() override { return PlayStopEvent; }
  int GetConnectedClients() const override { return Clients; }
  TCriticalSection_& GetSampleCriticalSection() override { return SampleLock; }
  void PauseVideo() override { ++PauseVideoCount; }
  void RestoreVideo() override { ++RestoreVideoCount; }
  void SetLockedPlayingViewItem(ISampledView*) override {}
  void CancelLockView() override {}
  void SetCurrentPage(ISampledPage*) override {}

  IScenePage* Pages = nullptr;
  QString StartError;
  // Starts true, so stops complete at once; a test clears it to hold a stop pending.
  std::atomic<bool> Stopped{true};
  int Clients = 0;
  int StartCount = 0, PauseCount = 0, RePlayCount = 0, PauseVideoCount = 0, RestoreVideoCount = 0;
  std::atomic<int> SafeStopCount{0};
  std::shared_ptr<TEvent> PlayStopEvent = std::make_shared<TEvent>(true, false);
  TCriticalSection_ SampleLock;
};

// The name that links the fill media to its snapshot class in the registry.
inline const QString kFillClass = QStringLiteral("TVideoFrameMedia_ShowTestFill");

// Fills its rectangle with a colour that changes every frame.
class TFillSnapshot : public TVideoFrameMedia {
 public:
  TFillSnapshot() : TVideoFrameMedia(kFillClass) {}
  // Paints the media's rectangle in the colour set by the last Sample.
  void Render(QImage& VideoDCBMP) override {
    QPainter painter(&VideoDCBMP);
    painter.fillRect(MediaRect, Color);
  }
  QColor Color;
};

class TFillMedia : public ISampledMedia {
 public:
  explicit TFillMedia(QRect aRect) : Rect(aRect) {}
  QString MediaFrameClassName() const override { return kFillClass; }
  bool IsVisible() const override { return true; }
  void Sample(TVideoFrameMedia& Snapshot) override {
    // Every sample sets the rectangle, and a fill snapshot also gets the next hue, 7 degrees on
    // per sample modulo 360. Tick 0 gives hue 0, tick 1 gives 7, and tick 52 wraps to 4. Other
    // snapshot types get only the rectangle.
    Snapshot.MediaRect = Rect;
    if (auto* fill = dynamic_cast<TFillSnapshot*>(&Snapshot))
      fill->Color = QColor::fromHsv((Tick++ * 7) % 360, 255, 255);
  }
  void ActiveMediaSampleEvent() override {}
  QRect Rect;
  // Samples taken so far, which drive the hue.
  int Tick = 0;
};

// A page of one media filling the whole frame.
class TFillPage : public ISampledPage {
 public:
  explicit TFillPage(QRect aRect) : Rect(aRect), Media(aRect) {}
  std::unique_lock<TCriticalSection_> LockDesignedObjectList() override {
    // The caller holds FLock for as long as the returned lock lives.
    return std::unique_lock<TCriticalSection_>(FLock);
  }
  // The page always draws its one media.
  std::vector<ISampledMedia*> GetDrawMediaList() override { return {&Media}; }
  QRect GetVideoDCRect() override { return Rect; }
  // Counts any view as shown.
  bool IsShowingView(const ISampledView*) override { return true; }

  QRect Rect;
  TFillMedia Media;

 private:
  TCriticalSection_ FLock;
};

inline void RegisterFill(TVideoFrameMediaRegistry& Registry) {
  // Registered under the name TFillMedia reports, so the registry can make a TFillSnapshot for it.
  Registry.RegisterClass<TFillSnapshot>(kFillClass.toStdString());
}

}  // namespace showtest
