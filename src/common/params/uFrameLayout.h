#pragma once

#include <QPoint>
#include <QSize>
#include <functional>

#include "common/consts/uRect.h"

class TSystemParameter;

// What the advertising strip tells the size computations: the strip and its
// picture in video pixels, and the strip height for a given video width.
// Without advertisements both rectangles are empty.
struct TAdvertLayout {
  TRect AdRect;
  TRect AdImageRect;
  // Strip height when an advertisement is made for exactly this video width,
  // or -1 when there is none.
  std::function<int(int videoWidth)> FixedWidthAdHeight;
};

// The one place that decides how big a frame is: the window, the command
// line and the show all lay the frame surface out through here, so a
// recording made from any of them has the same size for the same settings.
class TFrameLayout {
 public:
  // Design-panel size (0, 0, width, height); writes the frame surface layout
  // (VideoDC*, the strip's rectangles, ViewZoomRate) into params.
  static TRect ComputeFixedViewSize(TSystemParameter& params, const TRect& videoClientRect,
                                    const TAdvertLayout& advert);
  // The same from the settings' own client rectangle (or the video size when
  // there is none).
  static TRect ComputeFixedViewSize(TSystemParameter& params, const TAdvertLayout& advert = {});
  // The design-panel size of a project stored before the panel size was:
  // the video size scaled to fit the centre area.
  static TRect ComputeOldViewSize(const TSystemParameter& params, const TAdvertLayout& advert,
                                  int centreWidth, int centreHeight);
  // Left/top of a panel centred in its container; minimum applies to both.
  static QPoint CentredPosition(QSize container, QSize panel, int minimum);
};
