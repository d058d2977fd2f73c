/*
 * Turns SIGINT, SIGTERM and SIGHUP into a value a main loop can poll and a pipe it can wait on.
 * Install sets up the non-blocking pipe and the handler once. The handler records the first signal
 * and writes one byte to the pipe. Received, ReadFd and Name then let the caller react outside the
 * handler.
 */
#include "platform/process/uTerminationSignals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>

namespace {

constexpr int kSignals[] = {SIGINT, SIGTERM, SIGHUP};

// Written by the handler, which may use nothing but lock-free atomics and
// write().
std::atomic<int> gReceived{0};
std::atomic<int> gWriteFd{-1};
std::atomic<int> gReadFd{-1};

void OnSignal(int signal) {
  const int saved = errno;
  int expected = 0;
  // Only the first signal is recorded and announced; a second one restores the default action and
  // raises it, ending the process.
  if (!gReceived.compare_exchange_strong(expected, signal)) {
    // Asked twice: end as the signal would have ended the process.
    ::signal(signal, SIG_DFL);
    ::raise(signal);
  } else if (const int fd = gWriteFd.load(); fd >= 0) {
    const char byte = 1;
    [[maybe_unused]] const ssize_t n = ::write(fd, &byte, 1);
  }
  // Restored because write() may change errno under the interrupted code.
  errno = saved;
}

}  // namespace

bool TTerminationSignals::Install() {
  static_assert(std::atomic<int>::is_always_lock_free);
  // A second Install keeps the existing pipe and handler.
  if (gReadFd.load() >= 0) return true;
  int fds[2] = {-1, -1};
  if (::pipe2(fds, O_CLOEXEC | O_NONBLOCK) != 0) return false;
  gWriteFd = fds[1];
  gReadFd = fds[0];
  struct sigaction action {};
  action.sa_handler = &OnSignal;
  sigemptyset(&action.sa_mask);
  action.sa_flags = SA_RESTART;
  bool ok = true;
  for (const int s : kSignals) ok = ::sigaction(s, &action, nullptr) == 0 && ok;
  return ok;
}

int TTerminationSignals::Received() {
  return gReceived.load();
}

int TTerminationSignals::ReadFd() {
  return gReadFd.load();
}

const char* TTerminationSignals::Name(int Signal) {
  switch (Signal) {
    case SIGINT:
      return "SIGINT";
    case SIGTERM:
      return "SIGTERM";
    case SIGHUP:
      return "SIGHUP";
    default:
      return "signal";
  }
}
