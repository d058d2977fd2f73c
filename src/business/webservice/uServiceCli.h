#pragma once

#include <cstdio>

#include "common/components/uCommandLine.h"

// The service commands of cadmyra-cli. Each takes --service URL (the
// service's base address) and --user NAME; the password comes from
// --password-file FILE or standard input, never from the command line.
//   login: logs in and prints the login id and the service's messages.
//   upload FILE.wmv: uploads a recording to the account's channel, with a
//     progress line per step.
class TServiceCli {
 public:
  static TCommandLine::TCommand LoginCommand();
  static int Login(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                   std::FILE* Err);
  static TCommandLine::TCommand UploadCommand();
  static int Upload(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                    std::FILE* Err);
};
