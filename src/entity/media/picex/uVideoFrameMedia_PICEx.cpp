/*
 * Draws the media's part of an output frame, blending in the transition while one runs.
 */
#include "entity/media/picex/uVideoFrameMedia_PICEx.h"

#include "common/components/picshow/uPicShowEffects.h"

void TVideoFrameMedia_PICEx::Render(QImage& VideoDCBMP) {
  if (VideoDCBMP.isNull()) return;
  if (Progress < 100 && !MeadiaBMP.isNull() && !FromBMP.isNull()) {
    const QImage target = MeadiaBMP;
    MeadiaBMP = TPicShowEffects::Frame(Style, FromBMP, target, Progress);
    RenderMediaBMP(VideoDCBMP);
    // The target goes back in place, so the next frame blends from the real picture again.
    MeadiaBMP = target;
    return;
  }
  RenderMediaBMP(VideoDCBMP);
}
