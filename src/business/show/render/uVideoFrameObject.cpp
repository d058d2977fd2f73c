#include "uVideoFrameObject.h"

#include <QPainter>
#include <QtGlobal>
#include <exception>
#include <thread>

#include "business/show/render/uRenderData.h"

TVideoFrameObject::TVideoFrameObject(TRenderData& aRenderData,
                                     const TVideoFrameMediaRegistry& aRegistry)
    : RenderData(aRenderData), FRegistry(aRegistry) {}

TVideoFrameObject::~TVideoFrameObject() = default;

std::unique_ptr<TVideoFrameMedia> TVideoFrameObject::CreateFrameMedia(const QString& ClassName) {
  return FRegistry.CreateInstance(ClassName.toStdString());
}

TVideoFrameMedia* TVideoFrameObject::GetFrameMedia(int Index, const QString& ClassName) {
  std::lock_guard lock(csFrameMediaManagment);
  if (Index < 0) return nullptr;
  if (Index < static_cast<int>(FrameMediaList.size())) {
    auto& cached = FrameMediaList[Index];
    if (cached->IsClass(ClassName)) return cached.get();
    auto created = CreateFrameMedia(ClassName);
    if (!created) return nullptr;
    cached = std::move(created);
    return cached.get();
  }
  auto created = CreateFrameMedia(ClassName);
  if (!created) return nullptr;
  // Index is never beyond the end by more than one: media are sampled in order.
  FrameMediaList.push_back(std::move(created));
  return FrameMediaList.back().get();
}

TVideoFrameMedia* TVideoFrameObject::GetInnerMedia(std::unique_ptr<TVideoFrameMedia>& Slot,
                                                   const QString& ClassName) {
  std::lock_guard lock(csFrameMediaManagment);
  if (!Slot || !Slot->IsClass(ClassName)) Slot = CreateFrameMedia(ClassName);
  return Slot.get();
}

void TVideoFrameObject::ClearOtioseFrameMedia(int Index) {
  std::lock_guard lock(csFrameMediaManagment);
  if (Index >= 0 && Index < static_cast<int>(FrameMediaList.size())) FrameMediaList.resize(Index);
}

int TVideoFrameObject::FrameMediaCount() {
  std::lock_guard lock(csFrameMediaManagment);
  return static_cast<int>(FrameMediaList.size());
}

std::uint64_t TVideoFrameObject::NewGeneration() {
  std::lock_guard lock(FClaim);
  return ++FGeneration;
}

void TVideoFrameObject::SetRenderWork(TRenderWork* aRenderWork) {
  std::lock_guard lock(FClaim);
  RenderWork = aRenderWork;
}

bool TVideoFrameObject::ClaimRender(std::uint64_t aGeneration) {
  std::lock_guard lock(FClaim);
  if (aGeneration != FGeneration || WorkState.load() != tcsSampled) return false;
  WorkState = tcsRendering;
  // From here the request is running: nobody may try to drop it from the queue.
  RenderWork = nullptr;
  return true;
}

bool TVideoFrameObject::Reclaim(TRenderWork*& aRequest) {
  std::lock_guard lock(FClaim);
  aRequest = nullptr;
  if (WorkState.load() != tcsSampled) return false;
  WorkState = tcsIdle;
  ++FGeneration;
  aRequest = RenderWork;
  RenderWork = nullptr;
  return true;
}

void TVideoFrameObject::ComposeInto(QImage& Frame) {
  // The last picture of this slot may still be on its way to the recorder:
  // filling it would first copy it whole.
  if (Frame.width() != VideoDCWidth || Frame.height() != VideoDCHeight ||
      Frame.format() != QImage::Format_RGB32 || !Frame.isDetached())
    Frame = RenderData.CanvasPool.Acquire(QSize(VideoDCWidth, VideoDCHeight));
  // A frame of the ring carries the picture of a tick long past; a media that
  // paints nothing must show black, not that picture.
  Frame.fill(Qt::black);
  for (auto& media : FrameMediaList) {
    media->Render(Frame);
    std::this_thread::yield();
  }
  if (IsShowAD && VideoFrameInnerMedia_AD) VideoFrameInnerMedia_AD->Render(Frame);
  if (IsShowCursor && VideoFramePageMedia_Cursor) VideoFramePageMedia_Cursor->Render(Frame);
  const QImage& logo = RenderData.LogoPic;
  if (RenderData.IsNeedShowLogo && !logo.isNull()) {
    QPainter painter(&Frame);
    painter.drawImage(Frame.width() - logo.width() - 10, 10, logo);
  }
}

void TVideoFrameObject::Render() {
  bool rendered = true;
  QImage composed;
  {
    std::lock_guard lock(csFrameMediaManagment);
    auto canvas = VideoDCBMP.Lock();
    try {
      ComposeInto(VideoDCBMP.Image);
    } catch (const std::exception& e) {
      rendered = false;
      qWarning("TVideoFrameObject.Render: frame %lld not composed: %s",
               static_cast<long long>(SampleID.load()), e.what());
    } catch (...) {
      rendered = false;
      qWarning("TVideoFrameObject.Render: frame %lld not composed",
               static_cast<long long>(SampleID.load()));
    }
    WorkState = tcsRendered;
    // Shared, not copied: the next compose of this frame detaches it.
    composed = VideoDCBMP.Image;
  }
  WorkState = tcsCopyingDrawBMP;
  RenderData.RenderOver(*this, std::move(composed), rendered);
  WorkState = tcsIdle;
}
