#pragma once

#include <QRect>
#include <mutex>
#include <vector>

#include "common/components/threads/uCriticalSection.h"

class ISampledMedia;
class ISampledPage;

// A page view that can be locked for playing: the sampler then keeps taking
// its media, in its own order, while another view is shown.
class ISampledView {
 public:
  virtual ~ISampledView() = default;

  [[nodiscard]] virtual std::unique_lock<TCriticalSection_> LockMediaList() = 0;
  // The view's media in layer order; call with LockMediaList held.
  virtual std::vector<ISampledMedia*> GetOrderedMediaList() = 0;
  virtual ISampledPage* GetScenePage() = 0;
};

// The designed page the sampler takes frames of.
class ISampledPage {
 public:
  virtual ~ISampledPage() = default;

  [[nodiscard]] virtual std::unique_lock<TCriticalSection_> LockDesignedObjectList() = 0;
  // The media to draw in layer order, the whiteboard first, with their clip
  // regions computed for this frame; call with the list locked.
  virtual std::vector<ISampledMedia*> GetDrawMediaList() = 0;
  // The page's frame-surface rectangle (the page picture and the
  // advertising strip below it).
  virtual QRect GetVideoDCRect() = 0;
  // Whether aView is the view the page shows now.
  virtual bool IsShowingView(const ISampledView* aView) = 0;
};
