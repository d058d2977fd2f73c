#pragma once

#include <QByteArray>

#include "platform/camera/uCameraDeviceList.h"

// Sets CADMYRA_STANDIN_CAMERAS for one test and puts the old value back.
class TStandInCameras {
 public:
  explicit TStandInCameras(int Count) {
    FHad = qEnvironmentVariableIsSet(TCameraDeviceList::csStandInVariable);
    FPrevious = qgetenv(TCameraDeviceList::csStandInVariable);
    qputenv(TCameraDeviceList::csStandInVariable, QByteArray::number(Count));
  }
  // An absent variable is removed rather than set empty, so later reads still see it unset.
  ~TStandInCameras() {
    if (FHad)
      qputenv(TCameraDeviceList::csStandInVariable, FPrevious);
    else
      qunsetenv(TCameraDeviceList::csStandInVariable);
  }
  TStandInCameras(const TStandInCameras&) = delete;
  TStandInCameras& operator=(const TStandInCameras&) = delete;

 private:
  bool FHad = false;
  QByteArray FPrevious;
};
