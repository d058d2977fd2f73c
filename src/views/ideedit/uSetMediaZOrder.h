#pragma once

#include <vector>

#include "views/ideedit/uEditMediaContext.h"

class TDesignedMedia;

// "置于顶层" and "置于底层" on the layout library's selection.
class TSetMediaZOrder {
 public:
  explicit TSetMediaZOrder(const TEditMediaContext& aContext) : FContext(aContext) {}

  // The selected controls end on top, keeping their order among themselves.
  void BringToFront();
  // The selected controls end at the bottom, in reversed order among
  // themselves (each goes below the previous one).
  void SendToBack();

  // The selected media with a control, sorted by the library's stacking
  // order, bottom first.
  std::vector<TDesignedMedia*> OrderMediaList;

  // The library's own widgets in the container (selection handles) stay
  // above every control.
  void KeepLibraryWidgetsOnTop(QWidget* container);
  // The page's whiteboard stays below every control.
  void KeepWhiteBoardAtBottom(QWidget* container);

 private:
  void BuildOrderMediaList();

  const TEditMediaContext& FContext;
};
