#pragma once

#include <cstdio>

#include "common/components/uCommandLine.h"

// cadmyra-cli repair [FILE.wmv]: makes whole again a recording that never
// finished (the program was killed, the machine went down): FILE's
// unfinished recording, or, without FILE, every unfinished recording the
// program knows of. One line per recording on Out; exit code 0 when every
// recording was repaired (or was complete already), 1 otherwise.
class TRepairCli {
 public:
  static TCommandLine::TCommand Command();
  static int Repair(const TCommandLine::TParsed& Parsed, std::FILE* Out, std::FILE* Err);
};
