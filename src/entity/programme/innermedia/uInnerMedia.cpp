/*
 * Lays the advertising strip out below the video from the strip's height and width list, and
 * writes the result into the settings and into a layout for the frame surface. Play, pause and
 * stop are passed on to the strip.
 */
#include "entity/programme/innermedia/uInnerMedia.h"

#include "common/params/uSystemParameter.h"

TInnerMedia::TInnerMedia() : InnerMedia_AD(*this) {}

TInnerMedia::~TInnerMedia() = default;

// Scans in list order and stops at the first width that is not smaller. With {63, 143, 238, 370},
// VideoWidth 200 gives 1 and VideoWidth 63 gives -1.
int TInnerMedia::WidthIndexFor(const std::vector<int>& Widths, int VideoWidth) {
  int index = -1;
  for (std::size_t i = 0; i < Widths.size(); ++i)
    if (Widths[i] < VideoWidth)
      index = static_cast<int>(i);
    else
      break;
  return index;
}

int TInnerMedia::GetFixedWidthADHeight(int VideoWidth) const {
  for (int width : InnerMedia_AD.ADWidthList())
    if (width == VideoWidth) return InnerMedia_AD.ADHeight();
  return -1;
}

TAdvertLayout TInnerMedia::ComputeVideoRect(TSystemParameter& Settings, const TRect& Video) {
  VideoRect = Video;
  Settings.RealVideoWidth = Settings.VideoWidth;
  Settings.RealVideoHeight = Settings.VideoHeight;
  const int adHeight = InnerMedia_AD.ADHeight();
  const std::vector<int> widths = InnerMedia_AD.ADWidthList();
  // An index of -1 also makes the strip's OnShowImage draw nothing.
  CurrentADIndex = Settings.IsNeedShowAD ? WidthIndexFor(widths, Video.Width()) : -1;
  ClientRect = Video;
  if (Settings.IsNeedShowAD && CurrentADIndex >= 0 && adHeight > 0) {
    // With Video (0,0,640,480), height 35 and index 3 (width 370), the strip is (0,480,640,515),
    // the picture is (0,480,370,515) and the recorded height is 515.
    AdRect = TRect{Video.Left, Video.Bottom, Video.Right, Video.Bottom + adHeight};
    AdImageRect = TRect{Video.Left, Video.Bottom, Video.Left + widths[CurrentADIndex],
                        Video.Bottom + adHeight};
    InnerMedia_AD.IfShowAD = true;
    Settings.RealVideoHeight = Settings.VideoHeight + adHeight;
  } else {
    InnerMedia_AD.IfShowAD = false;
    AdRect = TRect{};
    AdImageRect = TRect{};
  }
  Settings.VideoClientRect = ClientRect;

  TAdvertLayout layout;
  layout.AdRect = AdRect;
  layout.AdImageRect = AdImageRect;
  // The lambda captures this, so the returned layout must not outlive this object.
  layout.FixedWidthAdHeight = [this](int VideoWidth) { return GetFixedWidthADHeight(VideoWidth); };
  return layout;
}

void TInnerMedia::Play(const TSystemParameter& Settings) {
  InnerMedia_AD.SetFrameGeometry(Settings);
  InnerMedia_AD.Play();
}

void TInnerMedia::Pause() {
  InnerMedia_AD.Pause();
}

void TInnerMedia::Stop() {
  InnerMedia_AD.Stop();
}

void TInnerMedia::SafeStop() {
  InnerMedia_AD.SafeStop();
}

bool TInnerMedia::IsSafeStopped() {
  return InnerMedia_AD.IsSafeStopped();
}
