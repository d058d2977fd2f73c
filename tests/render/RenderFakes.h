/*
 * Test doubles for the render engine's collaborators: snapshot classes registered by name, a media
 * that fills those snapshots when sampled, a page and a view that hand out media lists under their
 * own locks, a render queue whose requests run only when the test calls Run, and a sink that
 * records every hand-over. During sampling a TFakeMedia writes its rectangle, colour, failure flag
 * and delay into the TColorSnapshot it is given, and that snapshot's Render later applies them.
 * Counters on the fakes let tests check how often the engine called them.
 */
#pragma once

#include <QImage>
#include <QPainter>
#include <QRect>
#include <atomic>
#include <chrono>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <vector>

#include "business/show/render/uIRenderWorkQueue.h"
#include "business/show/render/uIVideoFrameSink.h"
#include "business/show/render/uRenderWork.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "entity/designed/uISampledMedia.h"
#include "entity/designed/uISampledPage.h"
#include "entity/designed/uVideoFrameMedia.h"

namespace rendertest {

inline const QString kColorClass = QStringLiteral("TVideoFrameMedia_TestColor");
// The double underscore sets this name apart from the other two; the registry matches names
// exactly, so the single-underscore spelling does not find it.
inline const QString kPicClass = QStringLiteral("TVideoFrameMedia__TestPic");
inline const QString kBlankClass = QStringLiteral("TVideoFrameMedia_TestBlank");

// Fills its rectangle with one colour; may sleep or raise while rendering.
class TColorSnapshot : public TVideoFrameMedia {
 public:
  explicit TColorSnapshot(QString aClassName = kColorClass)
      : TVideoFrameMedia(std::move(aClassName)) {}
  // The delay and the throw both come before any painting, so a failing render leaves the image
  // untouched.
  void Render(QImage& VideoDCBMP) override {
    if (RenderDelay.count() > 0) std::this_thread::sleep_for(RenderDelay);
    if (IsThrow) throw std::runtime_error("snapshot failed");
    QPainter painter(&VideoDCBMP);
    painter.fillRect(MediaRect, Color);
  }
  QColor Color;
  bool IsThrow = false;
  std::chrono::milliseconds RenderDelay{0};
};

// An opaque media that paints nothing at all.
class TBlankSnapshot : public TVideoFrameMedia {
 public:
  TBlankSnapshot() : TVideoFrameMedia(kBlankClass) {}
  void Render(QImage&) override {}
};

inline void RegisterTestSnapshots(TVideoFrameMediaRegistry& Registry) {
  Registry.RegisterClass<TColorSnapshot>(kColorClass.toStdString());
  // The picture class has its own factory only to pass kPicClass to the constructor; it paints
  // exactly like a colour snapshot.
  Registry.RegisterClass(kPicClass.toStdString(),
                         [] { return std::make_unique<TColorSnapshot>(kPicClass); });
  Registry.RegisterClass<TBlankSnapshot>(kBlankClass.toStdString());
}

// A media that samples a colour and a rectangle.
class TFakeMedia : public ISampledMedia {
 public:
  TFakeMedia(QColor aColor, QRect aRect, QString aClassName = kColorClass)
      : Color(aColor), Rect(aRect), ClassName(std::move(aClassName)) {}
  QString MediaFrameClassName() const override { return ClassName; }
  bool IsVisible() const override { return Visible; }
  void Sample(TVideoFrameMedia& VideoFrameMedia) override {
    ++SampleCount;
    LastSnapshot = &VideoFrameMedia;
    VideoFrameMedia.MediaRect = Rect;
    // Only colour snapshots receive colour, failure flag and delay; a blank snapshot gets just the
    // rectangle. NextDelay is called once per sample, so a random source yields a new delay each
    // time.
    if (auto* color = dynamic_cast<TColorSnapshot*>(&VideoFrameMedia)) {
      color->Color = Color;
      color->IsThrow = IsThrow;
      color->RenderDelay = NextDelay ? NextDelay() : std::chrono::milliseconds(0);
    }
  }
  void ActiveMediaSampleEvent() override { ++ActiveCount; }

  QColor Color;
  QRect Rect;
  QString ClassName;
  bool Visible = true;
  bool IsThrow = false;
  std::function<std::chrono::milliseconds()> NextDelay;
  int SampleCount = 0;
  int ActiveCount = 0;
  TVideoFrameMedia* LastSnapshot = nullptr;
};

class TFakePage;

class TFakeView : public ISampledView {
 public:
  // Each call is counted and returns the lock already held; the media list stays locked until the
  // caller drops the returned lock.
  std::unique_lock<TCriticalSection_> LockMediaList() override {
    ++LockCount;
    return std::unique_lock<TCriticalSection_>(FLock);
  }
  std::vector<ISampledMedia*> GetOrderedMediaList() override { return Media; }
  ISampledPage* GetScenePage() override { return Page; }

  std::vector<ISampledMedia*> Media;
  ISampledPage* Page = nullptr;
  int LockCount = 0;

 private:
  TCriticalSection_ FLock;
};

class TFakePage : public ISampledPage {
 public:
  std::unique_lock<TCriticalSection_> LockDesignedObjectList() override {
    return std::unique_lock<TCriticalSection_>(FLock);
  }
  std::vector<ISampledMedia*> GetDrawMediaList() override { return Media; }
  QRect GetVideoDCRect() override { return Rect; }
  bool IsShowingView(const ISampledView* aView) override { return aView == ShowingView; }

  std::vector<ISampledMedia*> Media;
  QRect Rect{0, 0, 64, 48};
  const ISampledView* ShowingView = nullptr;

 private:
  TCriticalSection_ FLock;
};

// A render queue driven by hand: requests run only when the test says so.
class TManualQueue : public IRenderWorkQueue {
 public:
  void AddRequest(std::unique_ptr<TRenderWork> Request) override {
    Queue.push_back(std::move(Request));
  }
  // Every call is counted, even for the taken request, which stays queued so the test can still
  // run it late; a pointer not in the queue is ignored.
  void FreeRequest(TRenderWork* Request) override {
    ++FreeCount;
    if (Request == Taken) return;  // a thread has it: left alone, as the pool does
    for (auto it = Queue.begin(); it != Queue.end(); ++it)
      if (it->get() == Request) {
        Queue.erase(it);
        return;
      }
  }
  void LockRequestWork() override { ++LockCount; }
  void UnLockRequestWork() override { ++UnlockCount; }

  // Runs the request at queue position Index (0 is the oldest).
  void Run(int Index) {
    // The request is taken out before Execute, so it is no longer in the deque while it runs; an
    // index past the end throws std::out_of_range.
    std::unique_ptr<TRenderWork> request = std::move(Queue.at(Index));
    Queue.erase(Queue.begin() + Index);
    request->Execute();
  }
  // Always runs the oldest; requests added during an Execute land at the back and are run too
  // before this returns.
  void RunAll() {
    while (!Queue.empty()) Run(0);
  }

  std::deque<std::unique_ptr<TRenderWork>> Queue;
  TRenderWork* Taken = nullptr;  // a request some render thread holds
  int FreeCount = 0;
  int LockCount = 0;
  int UnlockCount = 0;
};

// The recorder's side: every hand-over recorded.
class TFakeSink : public IVideoFrameSink {
 public:
  struct TOutput {
    std::int64_t Start;
    std::int64_t End;
    QRgb Pixel;           // the frame surface's pixel at (1, 1) when handed over
    bool Direct = false;  // the composed picture itself, not the surface
    QImage Picture;       // what a direct hand-over gave
  };

  explicit TFakeSink(TLockedBitmap* aSurface = nullptr) : Surface(aSurface) {}

  void VideoDCToFilter(std::int64_t Start, std::int64_t End) override {
    // Pixel stays 0 without a surface or when the image is at most one pixel wide or high.
    QRgb pixel = 0;
    if (Surface) {
      // The surface lock ends at the closing brace, before FMutex is taken, so the two locks are
      // never held together here.
      auto lock = Surface->Lock();
      if (Surface->Image.width() > 1 && Surface->Image.height() > 1)
        pixel = Surface->Image.pixel(1, 1);
    }
    std::lock_guard lock(FMutex);
    Outputs.push_back({Start, End, pixel});
  }
  void FrameToFilter(const QImage& Frame, std::int64_t Start, std::int64_t End) override {
    std::lock_guard lock(FMutex);
    Outputs.push_back({Start, End, Frame.pixel(1, 1), true, Frame});
  }
  void SetVideoTime(std::int64_t Start, std::int64_t End) override {
    std::lock_guard lock(FMutex);
    Times.push_back({Start, End, 0});
  }
  // Returns a copy under the mutex, so the test can read while engine threads still write.
  std::vector<TOutput> GetOutputs() {
    std::lock_guard lock(FMutex);
    return Outputs;
  }
  std::vector<TOutput> GetTimes() {
    std::lock_guard lock(FMutex);
    return Times;
  }

  TLockedBitmap* Surface;

 private:
  std::mutex FMutex;
  std::vector<TOutput> Outputs;
  std::vector<TOutput> Times;
};

}  // namespace rendertest
