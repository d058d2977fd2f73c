#pragma once

#include <QString>
#include <cstdint>

#include "tessel/TesselHost.h"
#include "views/ideedit/uEditMediaContext.h"

class TDesignedObject;

// Which media is current: a new media from the media buttons, the media the
// layout library reports as selected, the whiteboard, the background music.
class TSelectMediaControl {
 public:
  explicit TSelectMediaControl(const TEditMediaContext& aContext) : FContext(aContext) {}

  // The media buttons: adds a media of that class to the current page,
  // bound to the layout library as its only selected control, current in the
  // property panel and recorded in the page's current view. A picture asks
  // for its file first. nullptr when there is no page, the class is unknown
  // or has no designed face, or the user cancelled (the item is removed
  // again then).
  TDesignedObject* Execute(const QString& MediaObjectClassName, std::int32_t MediaTag);
  void SelectMediaOnDesignPanel(const tessel::TDesignedMediaList& ActiveDesignedMediaList,
                                bool IsSame);
  void SelectWhiteBoard();
  void SelectBackgroundMusic();

 private:
  // Asks the user what the new media shows; false when they cancelled.
  bool AskMediaContent(TMediaObject& media);
  void PutIntoCurrentView(TMediaObject* media);
  // A new media steps away from those already at its default place.
  static void PlaceApart(TMediaObject& media);
  // Current media, property panel and action panel show this page media.
  void SelectPageMedia(TMediaObject* media);
  // Makes the new media the library's only selected control, binding it
  // first when its designed media did not.
  void BindAsOnlySelected(TMediaObject* media);

  const TEditMediaContext& FContext;
};
