#include "entity/media/camera/uVideoFrameMedia_Camera.h"

#include <QPainter>

#include "platform/av/uImageScaler.h"

QImage TVideoFrameMedia_Camera::ProcessMediaBMP(const QImage& VideoDCBMP) {
  const QSize size = MediaRect.size();
  if (MeadiaBMP.isNull() || size.isEmpty()) return {};
  // Each render thread scales its own snapshot's picture; the sampler only
  // shared the device's.
  QImage source =
      TImageScaler::Scale(MeadiaBMP, size.width(), size.height(), TImageScaler::TQuality::Bilinear);
  if (source.isNull() || !EnableVirtualBackground) return source;
  QImage background;
  if (IsBackgroundTransparence) {
    // What lies beneath the media in this frame.
    background = VideoDCBMP.copy(MediaRect);
  } else if (!BackgroundImage.isNull()) {
    background = BackgroundImage.size() == size
                     ? BackgroundImage
                     : TImageScaler::Scale(BackgroundImage, size.width(), size.height(),
                                           TImageScaler::TQuality::Bilinear);
  }
  // No background to key onto: the live picture as it is, never a frozen
  // keyed one.
  if (background.isNull()) return source;
  if (!ImageBackMixing.MixImage(source, background, SourceImage_BackColor,
                                SourceImage_BackColorDriftVal))
    return source;
  return ImageBackMixing.FDestImage;
}

void TVideoFrameMedia_Camera::Render(QImage& VideoDCBMP) {
  if (!MediaRgn.isEmpty()) {
    const QImage picture = ProcessMediaBMP(VideoDCBMP);
    if (!picture.isNull()) {
      QPainter painter(&VideoDCBMP);
      painter.setClipRegion(MediaRgn);
      painter.drawImage(MediaRect.topLeft(), picture);
    }
  }
  RenderBorder(VideoDCBMP);
}
