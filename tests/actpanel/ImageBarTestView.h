#pragma once

#include <QImage>
#include <mutex>
#include <vector>

#include "views/actpanel/imagebar/uIViewImageBarView.h"

// Stands in for the bar's controls: records what the controller asks, from
// whatever thread it runs on.
class TImageBarTestView : public IViewImageBarView {
 public:
  struct TItemImage {
    int MediaIndex = -1;
    QImage Thumb;
  };

  void ApplyLayout(const TViewImageBarLayout& Layout) override {
    std::lock_guard lock(FLock);
    Layouts.push_back(Layout);
  }
  void ShowImageFocus(bool Visible) override {
    std::lock_guard lock(FLock);
    FocusVisible = Visible;
  }
  void UpdateItemImage(int Id, int MediaIndex, const QImage& Thumb) override {
    std::lock_guard lock(FLock);
    Items[std::size_t(Id)] = {MediaIndex, Thumb};
    ++ImageUpdates;
  }

  // Layouts in which the strip stands between slots (a slide's inner steps).
  int SlideSteps() const {
    std::lock_guard lock(FLock);
    int steps = 0;
    for (const TViewImageBarLayout& layout : Layouts)
      for (std::size_t id = 0; id < layout.ItemLeft.size(); ++id)
        if ((layout.ItemLeft[id] + 55) % 63 != 0) {
          ++steps;
          break;
        }
    return steps;
  }

  int ImageUpdateCount() const {
    std::lock_guard lock(FLock);
    return ImageUpdates;
  }
  std::size_t LayoutCount() const {
    std::lock_guard lock(FLock);
    return Layouts.size();
  }

  mutable std::mutex FLock;
  std::vector<TViewImageBarLayout> Layouts;
  bool FocusVisible = false;
  TItemImage Items[7];
  int ImageUpdates = 0;
};
