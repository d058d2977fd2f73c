#pragma once

#include <QByteArray>
#include <vector>

#include "views/ideedit/uEditMediaContext.h"
#include "views/ideedit/undo/uMediaRecord.h"
#include "views/ideedit/undo/uMediaRef.h"

class TSelectMediaControl;
class TSetMediaZOrder;
class TUndoPages;

// The media side of undo: naming media by their place, taking their state
// as the project file stores it and putting it back, removing a media from
// its page and building it again there, and the stacking order and
// visibility of a page's media. Each operation works on the programme as it
// is when it runs; none keeps a media object's address.
class TUndoMedia {
 public:
  TUndoMedia(const TEditMediaContext& aContext, TUndoPages& aPages, TSelectMediaControl& aSelect,
             TSetMediaZOrder& aZOrder)
      : FContext(aContext), FPages(aPages), FSelect(aSelect), FZOrder(aZOrder) {}

  // An invalid reference for a media that belongs to no page.
  TMediaRef RefOf(const TMediaObject* Media) const;
  // nullptr when nothing of that class is at that place.
  TMediaObject* Find(const TMediaRef& Ref) const;
  static QByteArray Snapshot(TMediaObject& Media);

  // Gives the media the state Data holds: read into the media where it
  // stands when that yields exactly Data, otherwise (something the stream
  // leaves out kept its value) a media of a page's list is built anew.
  bool RestoreState(const TMediaRef& Ref, const QByteArray& Data);

  // What Insert needs to put the media back as it is now.
  TMediaRecord Record(const TMediaRef& Ref);
  // Only media of a page's list; the layout library lets go of it first.
  bool Remove(const TMediaRef& Ref);
  // The media built from the record at its place; nullptr when it cannot
  // be built (the list is left as it was).
  TMediaObject* Insert(const TMediaRecord& Record);

  // The page's list indexes of the media with a control, bottom first.
  std::vector<int> StackingOrder(int Page) const;
  void SetStackingOrder(int Page, const std::vector<int>& Order);
  // Per list index: whether the media is shown.
  std::vector<bool> Visibility(int Page) const;
  void SetVisibility(int Page, const std::vector<bool>& Visible);

  // These media become the selection, with their values in the panels.
  void Select(const std::vector<TMediaObject*>& Media);
  // The page's whiteboard becomes the current media.
  void SelectDesignPanel();
  // The property panel reads the media's values again when it shows them.
  void RefreshPanels(TMediaObject* Media);

 private:
  const TEditMediaContext& FContext;
  TUndoPages& FPages;
  TSelectMediaControl& FSelect;
  TSetMediaZOrder& FZOrder;
};
