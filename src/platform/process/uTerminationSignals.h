#pragma once

// SIGINT (Ctrl+C), SIGTERM (a logout, a shutdown, kill) and SIGHUP (the
// terminal went away) ask the program to end. Once Install has run, the
// first of them no longer ends the process at once: it is noted, and a
// byte on ReadFd wakes whoever waits for it, so that a recording can be
// finished before the program exits. A second such signal ends the process
// as the system would have (the recording is then left for a repair).
//
// The signal handler can reach only process-wide state, so this is the one
// place that keeps some; everything else reads it through these functions.
class TTerminationSignals {
 public:
  TTerminationSignals() = delete;

  // Idempotent; false when the handlers could not be set.
  static bool Install();
  // The first termination signal received, or 0.
  static int Received();
  // Readable once a signal has been received (and stays so); -1 before
  // Install.
  static int ReadFd();
  // "SIGTERM" and the like.
  static const char* Name(int Signal);
};
