#pragma once

#include <cstdio>

#include "common/components/uCommandLine.h"

// The service commands of cadmyra-cli. Each takes --service URL (the
// service's base address) and --user NAME; the password comes from
// --password-file FILE or standard input, never from the command line.
//   login: logs in and prints the login id and the service's messages.
class TServiceCli {
 public:
  static TCommandLine::TCommand LoginCommand();
  static int Login(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                   std::FILE* Err);
};
