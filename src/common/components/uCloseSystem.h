#pragma once

// Closes the program when the service reports that the account has logged in
// elsewhere.
class TCloseSystem {
 public:
  // Asks the main window, as a queued call, to run its repeated-login close.
  // Safe from any thread; does nothing when there is no main window.
  void CloseSystem_RepeatLogin();

  // The message number of this request (WM_USER + 1121), the one every part
  // that names the request by number uses.
  static constexpr int csRepeatLoginMessage = 1024 + 1121;
};
