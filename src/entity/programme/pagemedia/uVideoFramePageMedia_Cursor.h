#pragma once

#include <QPoint>
#include <cstdint>

#include "entity/designed/uVideoFrameMedia.h"
#include "entity/programme/pagemedia/uCursorPicture.h"

// The presentation cursor in one output frame: where the mouse was, in
// design-panel client coordinates (the frame's page picture has the same
// coordinates), and which cursor was active. Drawn so that the cursor's
// hotspot sits on the recorded position, exactly where the viewer's pointer
// was on screen.
class TVideoFramePageMedia_Cursor : public TVideoFrameMedia {
 public:
  static constexpr const char* csClassName = "TVideoFramePageMedia_Cursor";

  TVideoFramePageMedia_Cursor() : TVideoFrameMedia(QString::fromLatin1(csClassName)) {}

  static void Register(TVideoFrameMediaRegistry& Registry);

  void Render(QImage& VideoDCBMP) override;

  QPoint CursorPos;
  std::int32_t CursorIndex = 0;
  // Sampled with the position: the cursor was active at that moment.
  bool IsCursorState = false;
  // The picture of CursorIndex (a shared, never modified copy of the list's).
  TCursorPicture Picture;
};
