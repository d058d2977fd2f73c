#pragma once

#include <QJsonObject>
#include <cstdio>

#include "common/components/uCommandLine.h"

// `cadmyra-cli devices`: the cameras a camera media can bind (by the index
// shown) and the sound sources, as JSON.
class TDevicesCli {
 public:
  static TCommandLine::TCommand Command();
  static QJsonObject Devices();
  static int Run(std::FILE* Out, std::FILE* Err);
};
