/*
 * Draws the picture's snapshot into a frame. When keying or blending is on, the frame's pixels
 * under MediaRect are copied first. The picture is keyed by its top-left pixel onto that copy,
 * blended with it by BlendVal, and drawn clipped to the region. The border is drawn last, even
 * without a picture.
 */
#include "entity/media/pic/uVideoFrameMedia__PIC.h"

#include <QPainter>

#include "common/components/drawing/uBlendPicEx.h"
#include "common/components/drawing/uColorRef.h"
#include "common/components/imagebackmixing/uImageBackMixingBasic.h"

void TVideoFrameMedia__PIC::Render(QImage& VideoDCBMP) {
  if (!MeadiaBMP.isNull() && !MediaRgn.isEmpty()) {
    QImage picture = MeadiaBMP;
    QImage background;
    if (IsTransparent || BlendVal != 0) background = VideoDCBMP.copy(MediaRect);
    if (IsTransparent) {
      QImage keyed = background;
      // Detached so the mixer writes into its own buffer; the blend below still needs the unkeyed
      // background.
      keyed.detach();
      TImageBackMixingBasic mixer;
      mixer.SourceImage = &picture;
      mixer.DestImage = &keyed;
      mixer.SourceImage_BackColor = TColorRef::FromQColor(QColor(picture.pixel(0, 0)));
      mixer.SourceImage_BackColorDriftVal = 0;
      if (mixer.DoMixImage()) picture = keyed;
    }
    if (BlendVal != 0) picture = TBlendPicEx::Blend(picture, background, BlendVal);
    // A blend of pictures that differ in size gives nothing to draw.
    if (!picture.isNull()) {
      QPainter painter(&VideoDCBMP);
      painter.setClipRegion(MediaRgn);
      painter.drawImage(MediaRect.topLeft(), picture);
    }
  }
  RenderBorder(VideoDCBMP);
}
