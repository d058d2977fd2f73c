#pragma once

// The program's own messages to the main window, as queued calls on the GUI
// thread. A message carries at most an index, never a pointer: the window
// looks up what it acts on when the message arrives, so an object freed in
// the meantime is never touched.
class TMainFormMessage {
 public:
  enum : int {
    csClearPage = 1024 + 1116,     // 2140: clear the programme
    csDeletePage = 1024 + 1117,    // 2141: delete the page numbered WParam
    csPauseVideo = 1024 + 1119,    // 2143
    csRestoreVideo = 1024 + 1120,  // 2144
    csRepeatLogin = 1024 + 1121,   // 2145: the account logged in elsewhere
  };

  // Queues Message for the main window; false when there is no window or
  // the number is not one of the above. Safe from any thread.
  static bool Post(int Message, int WParam = 0);
};
