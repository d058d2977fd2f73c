/*
 * Size arithmetic for the frame surface. The design-panel size sets the frame width, the video
 * client width turns that into a zoom factor, and the advertising strip is scaled by the factor
 * and placed below the panel. Sizes are rounded down to multiples of four. Only
 * ComputeFixedViewSize writes into the settings.
 */
#include "common/params/uFrameLayout.h"

#include <algorithm>
#include <cmath>

#include "common/params/uSystemParameter.h"

namespace {
// Truncates toward zero, so -5 becomes -4, not -8.
int Div4Times4(int v) {
  return v / 4 * 4;
}
}  // namespace

TRect TFrameLayout::ComputeFixedViewSize(TSystemParameter& p, const TAdvertLayout& advert) {
  TRect client = p.VideoClientRect;
  // An empty client rectangle falls back to the full video size.
  if (client.IsEmpty()) client = TRect{0, 0, p.VideoWidth, p.VideoHeight};
  return ComputeFixedViewSize(p, client, advert);
}

TRect TFrameLayout::ComputeFixedViewSize(TSystemParameter& p, const TRect& videoClientRect,
                                         const TAdvertLayout& advert) {
  const int videoClientWidth = std::abs(videoClientRect.Right - videoClientRect.Left);
  const int viewWidth = Div4Times4(p.DesignPanelWidth);
  const int viewHeigth = Div4Times4(p.DesignPanelHeight);
  // An empty client rectangle would divide by zero; the frame is then drawn
  // at the design panel's own scale.
  const double scaling =
      videoClientWidth > 0 ? static_cast<double>(viewWidth) / videoClientWidth : 1.0;
  // Example: a panel 640 wide over a 1280-wide client gives scaling 0.5, so a 100-high strip
  // becomes 50, then 48.
  const int adHeightDC = Div4Times4(
      static_cast<int>(std::trunc((advert.AdRect.Bottom - advert.AdRect.Top) * scaling)));

  p.VideoDCHeight = viewHeigth + adHeightDC;
  p.VideoDCWidth = viewWidth;
  p.VideoDC_ClientHeight = viewHeigth;
  p.VideoDC_ADHeight = adHeightDC;
  p.VideoDC_ADWidth = viewWidth;
  const int adImageWidthDC =
      static_cast<int>(std::trunc(scaling * (advert.AdImageRect.Right - advert.AdImageRect.Left)));
  // The strip picture takes the left part of the strip below the panel; the background fills the
  // rest up to the full width.
  p.VideoDC_AdImageRect = TRect{0, p.VideoDC_ClientHeight, adImageWidthDC, p.VideoDCHeight};
  p.VideoDC_ADBackgroundImageRect =
      TRect{adImageWidthDC, p.VideoDC_ClientHeight, p.VideoDCWidth, p.VideoDCHeight};
  p.ViewZoomRate = scaling;
  return TRect{0, 0, viewWidth, viewHeigth};
}

TRect TFrameLayout::ComputeOldViewSize(const TSystemParameter& p, const TAdvertLayout& advert,
                                       int centreWidth, int centreHeight) {
  const int width = p.VideoWidth;
  int height = p.VideoHeight;
  if (p.IsNeedShowAD && advert.FixedWidthAdHeight) {
    const int adHeight = advert.FixedWidthAdHeight(width);
    // A negative answer means there is no strip for this width and leaves the height as it is.
    if (adHeight >= 0) height -= adHeight;
  }
  double scale = 1.0;
  if (width > 0 && height > 0) {
    // The factor 0.8 leaves a fifth of the centre free. For example, video 800×600 in a 1000×600
    // centre gives min(1.0, 1.25)×0.8 = 0.8, so the panel is 640×480.
    scale = std::min(static_cast<double>(centreHeight) / height,
                     static_cast<double>(centreWidth) / width) *
            0.8;
  }
  // The clamp also catches an empty centre: a scale of 0 becomes 0.5.
  scale = std::clamp(scale, 0.5, 1.5);
  return TRect{0, 0, Div4Times4(static_cast<int>(std::trunc(width * scale))),
               Div4Times4(static_cast<int>(std::trunc(std::max(height, 0) * scale)))};
}

QPoint TFrameLayout::CentredPosition(QSize container, QSize panel, int minimum) {
  // Integer halving of the space left over; a panel larger than its container gets a negative
  // offset, which minimum then raises.
  const int left = (container.width() - panel.width()) / 2;
  const int top = (container.height() - panel.height()) / 2;
  return QPoint(std::max(left, minimum), std::max(top, minimum));
}
