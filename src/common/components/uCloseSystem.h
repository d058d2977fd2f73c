#pragma once

// Closes the program when the service reports that the account has logged in
// elsewhere.
class TCloseSystem {
 public:
  // Asks the main window, as a queued call, to run its repeated-login close.
  // Safe from any thread; does nothing when there is no main window.
  void CloseSystem_RepeatLogin();

  // The window message number the original program used for this request.
  static constexpr int csRepeatLoginMessage = 1024 + 1121;
};
