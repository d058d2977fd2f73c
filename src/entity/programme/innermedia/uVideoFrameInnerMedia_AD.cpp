/*
 * Registers the strip's frame snapshot under its class name and draws the picture at Target,
 * clipped to that rectangle.
 */
#include "entity/programme/innermedia/uVideoFrameInnerMedia_AD.h"

#include <QPainter>

void TVideoFrameInnerMedia_AD::Register(TVideoFrameMediaRegistry& Registry) {
  Registry.RegisterClass<TVideoFrameInnerMedia_AD>(csClassName);
}

void TVideoFrameInnerMedia_AD::Render(QImage& VideoDCBMP) {
  if (Picture.isNull() || Target.isEmpty()) return;
  QPainter painter(&VideoDCBMP);
  painter.setClipRect(Target);
  painter.drawImage(Target.topLeft(), Picture);
}
