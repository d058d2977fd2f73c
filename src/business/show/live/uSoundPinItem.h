#pragma once

#include <QString>

// One sound input of the recording device and whether it is recorded.
class TSoundPinItem {
 public:
  static constexpr int kMaxPinNameLength = 128;

  QString PinName;
  bool Enable = false;
};
