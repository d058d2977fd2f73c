#pragma once

#include <QString>

// One video input the program can show: what the user calls it and where it
// is opened. A stand-in camera has no device node: its picture is drawn by
// an FFmpeg filter graph through the same capture path.
struct TCameraDevice {
  QString Name;          // the driver's card name, or the stand-in's
  QString Device;        // "/dev/videoN", or "standin:N"
  QString StandInGraph;  // the lavfi graph of a stand-in; empty for a real device

  bool IsStandIn() const { return !StandInGraph.isEmpty(); }
  bool operator==(const TCameraDevice&) const = default;
};
