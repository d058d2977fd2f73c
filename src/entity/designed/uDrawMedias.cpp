/*
 * Runs the clipping pass over a page's media and keeps the output frame bitmap. CipeFilterMedias
 * gives each designed media the part of its draw region that is not covered by the opaque media
 * above it, and keeps only the media that still show. The bitmap set by SetVideoDC is filled black
 * and then copied into PFilterData for the encoder.
 */
#include "entity/designed/uDrawMedias.h"

#include <cstring>

#include "common/components/drawing/uLockedBitmap.h"
#include "entity/designed/uMediaObject.h"

void TDrawMedias::CipeFilterMedias() {
  auto guard = Lock();
  DrawMediasList.clear();
  LayOverRgn = QRegion();
  // The walk starts at the top, with LayOverRgn gathering every opaque region seen so far.
  // Example: an opaque full-page media on top empties the clip of every media below it, so none of
  // those are kept.
  for (auto it = OrderMediaList.rbegin(); it != OrderMediaList.rend(); ++it) {
    TMediaObject* media = *it;
    TDesignedMedia* designed = media ? media->DesignedMedia.get() : nullptr;
    if (!designed) continue;
    const QRegion drawRgn = designed->GetDrawRgn();
    const QRegion clipRgn = drawRgn.subtracted(LayOverRgn);
    if (!clipRgn.isEmpty()) {
      designed->ClipRgn = clipRgn;
      // Inserting at the front turns the top-down walk into a bottom-first result.
      DrawMediasList.insert(DrawMediasList.begin(), media);
    }
    if (designed->HidesWhatLiesBelow()) LayOverRgn += drawRgn;
  }
}

TLockedBitmap* TDrawMedias::SetVideoDC(TLockedBitmap* aVideoDC, int Width, int Height) {
  auto guard = Lock();
  VideoDC = aVideoDC;
  if (!VideoDC) return nullptr;
  auto bitmapGuard = VideoDC->Lock();
  if (VideoDC->Image.width() != Width || VideoDC->Image.height() != Height)
    VideoDC->Image = QImage(qMax(Width, 0), qMax(Height, 0), QImage::Format_RGB32);
  VideoDC->Image.fill(Qt::black);
  VideoDCRect = QRect(0, 0, VideoDC->Image.width(), VideoDC->Image.height());
  PFilterData.assign(static_cast<std::size_t>(VideoDC->Image.sizeInBytes()), 0);
  return VideoDC;
}

void TDrawMedias::ClearBackground() {
  auto guard = Lock();
  if (!VideoDC) return;
  auto bitmapGuard = VideoDC->Lock();
  VideoDC->Image.fill(Qt::black);
}

const std::vector<std::uint8_t>& TDrawMedias::VideoDCToFilter(bool IsRenderPaused) {
  auto guard = Lock();
  if (IsRenderPaused || !VideoDC) return PFilterData;
  auto bitmapGuard = VideoDC->Lock();
  const std::size_t bytes =
      std::min(PFilterData.size(), static_cast<std::size_t>(VideoDC->Image.sizeInBytes()));
  if (bytes > 0) std::memcpy(PFilterData.data(), VideoDC->Image.constBits(), bytes);
  return PFilterData;
}
