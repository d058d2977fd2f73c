/*
 * Holds the strip's parameters and the ads on air. The slide's thread draws the current ad and its
 * tiled background into DrawBMP, and Sample hands that bitmap to each frame's snapshot.
 * SetFrameGeometry must run before play so that OnShowImage knows the strip's size.
 */
#include "entity/programme/innermedia/uInnerMedia_AD.h"

#include <QPainter>
#include <algorithm>

#include "common/params/uSystemParameter.h"
#include "entity/programme/innermedia/uInnerMedia.h"
#include "entity/programme/innermedia/uVideoFrameInnerMedia_AD.h"

TInnerMedia_AD::TInnerMedia_AD(TInnerMedia& aInnerMedia)
    : TInnerMedia_PicEx(aInnerMedia),
      Slide(std::make_unique<TSlide>(csADList, [this](int Index) { OnShowImage(Index); })) {
  // Starts with no ads, so the slide's steps show nothing until SetADList.
  Slide->Init(2000, 0);
}

TInnerMedia_AD::~TInnerMedia_AD() {
  // The slide's thread draws into this object: it ends first.
  Slide.reset();
}

QString TInnerMedia_AD::MediaFrameClassName() const {
  return QString::fromLatin1(TVideoFrameInnerMedia_AD::csClassName);
}

void TInnerMedia_AD::SetADParameter(int aADHeight, const std::vector<int>& aADWidthList,
                                    int aPlayPauseTime) {
  std::vector<int> widths;
  for (int width : aADWidthList) {
    // Widths beyond csMostWidthCount are dropped rather than clamped: 20 widths keep the first 16,
    // in the order given.
    if (widths.size() >= csMostWidthCount) break;
    widths.push_back(std::clamp(width, 1, csMostADWidth));
  }
  {
    std::lock_guard lock(FParameterLock);
    FADHeight = std::clamp(aADHeight, csLeastADHeight, csMostADHeight);
    FADWidthList = std::move(widths);
  }
  // Set outside FParameterLock; the slide raises any period below csLeastPlayPauseTime to that
  // minimum.
  Slide->SetPlayPauseTime(aPlayPauseTime);
}

int TInnerMedia_AD::ADHeight() const {
  std::lock_guard lock(FParameterLock);
  return FADHeight;
}

std::vector<int> TInnerMedia_AD::ADWidthList() const {
  std::lock_guard lock(FParameterLock);
  return FADWidthList;
}

void TInnerMedia_AD::SetADList(std::vector<std::unique_ptr<TInnerMedia_ADItem>> aADList) {
  // Holding csADList keeps Step from showing an ad of the old list while the list is swapped.
  std::lock_guard lock(csADList);
  ADList = std::move(aADList);
  CurrentADImage = QImage();
  // The current index is kept, and Step wraps to 0 only when the next index lies past the new
  // count.
  Slide->Init(Slide->PlayPauseTime(), static_cast<int>(ADList.size()));
}

int TInnerMedia_AD::ADCount() {
  std::lock_guard lock(csADList);
  return static_cast<int>(ADList.size());
}

void TInnerMedia_AD::SetFrameGeometry(const TFrameGeometry& aGeometry) {
  auto canvas = DrawBMP.Lock();
  FGeometry = aGeometry;
}

void TInnerMedia_AD::SetFrameGeometry(const TSystemParameter& Settings) {
  TFrameGeometry g;
  g.ClientHeight = Settings.VideoDC_ClientHeight;
  g.FrameWidth = Settings.VideoDCWidth;
  g.FrameHeight = Settings.VideoDCHeight;
  g.ImageWidth = Settings.VideoDC_AdImageRect.Width();
  g.BackgroundLeft = Settings.VideoDC_ADBackgroundImageRect.Left;
  SetFrameGeometry(g);
}

void TInnerMedia_AD::OnShowImage(int Index) {
  // Reached through Step with csADList held, so ADList and CurrentADImage are read here without
  // another lock.
  if (!IfShowAD) return;
  if (Index < 0 || Index >= static_cast<int>(ADList.size()) || !ADList[Index]) return;
  const TInnerMedia_ADItem& item = *ADList[Index];
  const int widthIndex = InnerMedia.CurrentADIndex;
  if (widthIndex < 0 || widthIndex >= static_cast<int>(item.ADImageList.size())) return;
  const QImage& image = item.ADImageList[widthIndex];
  // A cache key equal to that of the picture already drawn means nothing changed, so the strip is
  // not redrawn.
  if (image.isNull() || image.cacheKey() == CurrentADImage.cacheKey()) return;

  auto canvas = DrawBMP.Lock();
  const TFrameGeometry g = FGeometry;
  // A frame 515 high with a client height of 480 gives a 35-row strip.
  const int stripHeight = g.FrameHeight - g.ClientHeight;
  if (g.FrameWidth <= 0 || stripHeight <= 0) return;
  QImage strip(g.FrameWidth, stripHeight, QImage::Format_RGB32);
  strip.fill(Qt::black);
  {
    QPainter painter(&strip);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    if (g.ImageWidth > 0) painter.drawImage(QRect(0, 0, g.ImageWidth, stripHeight), image);
    const QImage& back = item.ADBackgroundImage;
    if (!back.isNull() && back.height() > 0) {
      const QImage tile = back.scaledToHeight(stripHeight, Qt::SmoothTransformation);
      // Each copy overlaps the last by 2 pixels, hiding the seams of
      // pictures whose edges are soft.
      const int step = std::max(1, tile.width() - 2);
      // The max with 1 keeps the loop advancing when a tile is 2 pixels wide or narrower.
      for (int x = g.BackgroundLeft; x < g.FrameWidth; x += step) painter.drawImage(x, 0, tile);
    }
  }
  // Replaced under DrawBMP's lock, so Sample copies either the old strip or the new one, never a
  // half-drawn one.
  DrawBMP.Image = strip;
  CurrentADImage = image;
}

void TInnerMedia_AD::Sample(TVideoFrameMedia& VideoFrameMedia) {
  // No new sample starts once stopping; SampleState lets IsSafeStopped wait for a sample that is
  // already running.
  if (IsSafeStopping) return;
  auto* snapshot = dynamic_cast<TVideoFrameInnerMedia_AD*>(&VideoFrameMedia);
  if (!snapshot) return;
  SampleState = 1;
  {
    auto canvas = DrawBMP.Lock();
    snapshot->Target = QRect(0, FGeometry.ClientHeight, FGeometry.FrameWidth,
                             FGeometry.FrameHeight - FGeometry.ClientHeight);
    snapshot->Picture = DrawBMP.Image;
  }
  SampleState = 0;
}

void TInnerMedia_AD::Play() {
  {
    std::lock_guard lock(csADList);
    CurrentADImage = QImage();
  }
  if (IfShowAD) Slide->StartPlay();
}

void TInnerMedia_AD::Pause() {
  if (IfShowAD) Slide->StopPlay();
}

void TInnerMedia_AD::Stop() {
  if (IfShowAD) Slide->StopPlay();
}

void TInnerMedia_AD::SafeStop() {
  IsSafeStopping = true;
  Slide->SafeStop();
}

bool TInnerMedia_AD::IsSafeStopped() {
  // Stopped only when the slide's thread has finished and no sample is still copying the bitmap.
  return Slide->IsSafeStopped() && SampleState == 0;
}
