/*
 * Builds the engine's three stages around one render queue and orders their start and stop. The
 * constructor uses a given queue, or has MakeQueue build a pool and record it in FRenderSet; with
 * a given queue FRenderSet stays null and every pool call is skipped. Start, SafeStop and the
 * destructor each reach the stages in a fixed order.
 */
#include "uRenderEngine.h"

#include <QtGlobal>

#include "business/show/render/uRenderSet.h"

namespace {

std::unique_ptr<IRenderWorkQueue> MakeQueue(std::unique_ptr<IRenderWorkQueue> aGiven,
                                            const TRenderEngine::TOptions& aOptions,
                                            TRenderSet*& aPool) {
  if (aGiven) return aGiven;
  auto pool = std::make_unique<TRenderSet>(aOptions.RenderThreadCount);
  aPool = pool.get();
  return pool;
}

}  // namespace

TRenderEngine::TRenderEngine(IVideoFrameSink* aVideoRecordControl, const TShowClock* aClock,
                             const TVideoFrameMediaRegistry& aRegistry, TOptions aOptions,
                             std::unique_ptr<IRenderWorkQueue> aRenderWorkQueue)
    : Options(aOptions),
      VideoRecordControl(aVideoRecordControl),
      Clock(aClock),
      FRenderWorkQueue(MakeQueue(std::move(aRenderWorkQueue), aOptions, FRenderSet)),
      RenderData(aOptions.FrameCount, aRegistry, *FRenderWorkQueue),
      SampleSet(*this),
      DrawBMPSet(*this, aOptions.DrawBMPCyc, aOptions.DrawBMPBaseLvelCount) {}

TRenderEngine::TRenderEngine(IVideoFrameSink* aVideoRecordControl, const TShowClock* aClock,
                             const TVideoFrameMediaRegistry& aRegistry)
    : TRenderEngine(aVideoRecordControl, aClock, aRegistry, TOptions{}) {}

TRenderEngine::~TRenderEngine() {
  // The output and sampling threads use the pool and the frames, the pool's
  // threads use the frames: stop them in that order.
  DrawBMPSet.FinishThread();
  SampleSet.FinishThread();
  FRenderSet = nullptr;
  FRenderWorkQueue.reset();
}

void TRenderEngine::SetLogo(const QImage& aLogoPic, bool aIsNeedShowLogo) {
  RenderData.LogoPic = aLogoPic.convertToFormat(QImage::Format_RGB32);
  RenderData.IsNeedShowLogo = aIsNeedShowLogo;
}

void TRenderEngine::Start(ISampledPage* aScenePage, TLockedBitmap* aVideoDC) {
  RenderData.Start();
  // Without threads the sample cycle becomes 0, so no sampling thread is started and ticks come
  // only from direct Sample calls.
  SampleSet.Start(aScenePage, Options.UseThreads ? Options.SampleCyc : 0);
  DrawBMPSet.Start(aVideoDC, Options.UseThreads);
}

void TRenderEngine::SafeStop() {
  DrawBMPSet.SafeStop();
  // A given queue is not a pool and has nothing to stop here.
  if (FRenderSet) FRenderSet->SafeStop();
  SampleSet.SafeStop();
}

bool TRenderEngine::IsSafeStopped() {
  return DrawBMPSet.IsSafeStopped() && (!FRenderSet || FRenderSet->IsSafeStopped()) &&
         SampleSet.IsSafeStopped();
}

// A measured 19 frames per second gives nearest neighbour, 22 gives bilinear and 26 gives bicubic.
std::int32_t TRenderEngine::FitInterpolationMode(std::int32_t VDrawBMP) {
  if (VDrawBMP < 20) return imNearestNeighbor;
  if (VDrawBMP <= 25) return imHighQualityBilinear;
  return imHighQualityBicubic;
}

std::int32_t TRenderEngine::GetFitInterpolationMode() const {
  return FitInterpolationMode(GetVDrawBMP());
}

void TRenderEngine::ReportError(const QString& Message) {
  // With no reporter set, the message goes to Qt's warning log.
  if (OnReportError)
    OnReportError(Message);
  else
    qWarning("%s", qUtf8Printable(Message));
}
