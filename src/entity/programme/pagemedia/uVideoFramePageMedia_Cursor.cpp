/*
 * Registers the cursor snapshot class by name and draws its sampled picture into the output frame.
 */
#include "entity/programme/pagemedia/uVideoFramePageMedia_Cursor.h"

#include <QPainter>

void TVideoFramePageMedia_Cursor::Register(TVideoFrameMediaRegistry& Registry) {
  Registry.RegisterClass<TVideoFramePageMedia_Cursor>(csClassName);
}

void TVideoFramePageMedia_Cursor::Render(QImage& VideoDCBMP) {
  // A number whose cursor was never installed draws nothing.
  if (!IsCursorState || CursorIndex <= 0 || Picture.isNull()) return;
  QPainter painter(&VideoDCBMP);
  // Example: position (100,50) and hotspot (4,2) put the picture's top-left at (96,48).
  painter.drawImage(CursorPos - Picture.HotSpot, Picture.Image);
}
