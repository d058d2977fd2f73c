/*
 * Composes one frame on a render thread; after the EnableRender check, the frame's generation
 * decides whether this request may still render it.
 */
#include "uRenderWork.h"

#include "business/show/render/uVideoFrameObject.h"

TRenderWork::TRenderWork(TVideoFrameObject& aVideoFrameObject, std::uint64_t aGeneration)
    : VideoFrameObject(aVideoFrameObject), Generation(aGeneration) {}

void TRenderWork::Execute() {
  if (!EnableRender.load()) return;
  if (VideoFrameObject.ClaimRender(Generation)) VideoFrameObject.Render();
}

QString TRenderWork::InfoText() const {
  return QStringLiteral("TRenderWork generation %1").arg(Generation);
}
