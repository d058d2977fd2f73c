#pragma once

#include <chrono>

class TSystem;
class TWebService;

// The advertising's part in the program's start, once the window and the
// object tree exist: the programme's strip takes the service's ads, and the
// schedule starts. The login only began fetching them; nothing here makes
// the window wait for the service.
class TAdvertisingStartup {
 public:
  // On the window's thread: the ads go on air in the programme's strip, and
  // the strip lays the video out whenever the sizes are applied.
  static void Attach(TWebService& Web, TSystem& System);
  // On a worker thread (it calls the service): waits up to FetchLimit for the
  // fetch the login began, has the window apply the account's parameters
  // (the video laid out anew unless a show runs), puts the first period on
  // air and starts the schedule. Returns early when the calls are cancelled.
  static void Run(TWebService& Web,
                  std::chrono::milliseconds FetchLimit = std::chrono::seconds(90));
};
