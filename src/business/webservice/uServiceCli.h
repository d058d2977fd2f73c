#pragma once

#include <QString>
#include <cstdio>
#include <memory>

#include "common/components/uCommandLine.h"

// The service commands of cadmyra-cli. Each takes --service URL (the
// service's base address) and --user NAME; the password comes from
// --password-file FILE or standard input, never from the command line.
//   login: logs in and prints the login id and the service's messages.
//   upload FILE.wmv: uploads a recording to the account's channel, with a
//     progress line per step.
//   ads [--cache DIR]: fetches the account's advertising (permission,
//     strip parameters, schedule) and every image, and prints them as JSON.
class TWebService;

class TServiceCli {
 public:
  static TCommandLine::TCommand LoginCommand();
  static int Login(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                   std::FILE* Err);
  static TCommandLine::TCommand UploadCommand();
  static int Upload(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                    std::FILE* Err);
  static TCommandLine::TCommand AdsCommand();
  static int Ads(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                 std::FILE* Err);

  // Logs in to Service (empty: the settings' address) as User, the password
  // from PasswordFile's first line or else from In, and fetches the
  // account's advertising, images cached in AdCache (empty: the program's
  // cache, emptied at the end). Null, with Error, when the login fails.
  static std::unique_ptr<TWebService> LogInForAdvertising(const QString& Service,
                                                          const QString& User,
                                                          const QString& PasswordFile,
                                                          std::FILE* In, const QString& AdCache,
                                                          QString& Error);
};
