#pragma once

#include <tessel/TesselHost.h>

class QWidget;

namespace tessel {

class TActiveCon;
class TLaidOutCon;

// What the library knows of a bound control: its record, its selection record
// while selected, the control and the host's designed-media value.
struct TBindConProperty {
  TLaidOutCon* LaidOutCon = nullptr;
  TActiveCon* ActiveCon = nullptr;
  QWidget* Con = nullptr;
  TDesignedMediaRef DesignedMedia = nullptr;
};

}  // namespace tessel
