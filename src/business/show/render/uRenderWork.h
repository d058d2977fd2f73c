#pragma once

#include <atomic>
#include <cstdint>

#include "common/components/threads/uThreadPoolDataObject.h"

class TVideoFrameObject;

// The request that composes one sampled frame on a render thread. It is made
// for one generation of its frame; when the sampler has reclaimed the frame
// meanwhile, running it does nothing.
class TRenderWork : public TThreadPoolDataObject {
 public:
  TRenderWork(TVideoFrameObject& aVideoFrameObject, std::uint64_t aGeneration);

  void Execute() override;
  QString InfoText() const override;

  TVideoFrameObject& VideoFrameObject;
  const std::uint64_t Generation;
  std::atomic<bool> EnableRender{true};
};
