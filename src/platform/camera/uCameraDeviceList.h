#pragma once

#include <QString>
#include <vector>

#include "platform/camera/uCameraDevice.h"

// The system's list of video inputs, the one list that both the selection
// window shows and a media binds by position, so the chosen camera is the
// bound camera.
//
// Real devices are the V4L2 nodes that can capture (metadata and output
// nodes of the same driver are left out), in the order of their node
// numbers, named by the driver's card name. With CADMYRA_STANDIN_CAMERAS=N
// the list holds N stand-in cameras instead (each a different picture), so
// that tests and users without a camera run the real capture code.
class TCameraDeviceList {
 public:
  static constexpr const char* csStandInVariable = "CADMYRA_STANDIN_CAMERAS";
  static constexpr int csMaxStandIns = 8;

  static std::vector<TCameraDevice> Enumerate();
  // The stand-ins asked for by the environment (-1: none asked for).
  static int StandInCount();
  static TCameraDevice StandIn(int Index);
  // Capture-capable nodes under Folder named video<N>, sorted by N.
  static std::vector<TCameraDevice> EnumerateV4l2(const QString& Folder = QStringLiteral("/dev"));
};
