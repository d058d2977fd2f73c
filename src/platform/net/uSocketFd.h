#pragma once

#include <unistd.h>

#include <utility>

// Owns one file descriptor (a socket, a pipe end, a file) and closes it.
class TSocketFd {
 public:
  TSocketFd() = default;
  explicit TSocketFd(int fd) : FFd(fd) {}
  ~TSocketFd() { Reset(); }
  TSocketFd(const TSocketFd&) = delete;
  TSocketFd& operator=(const TSocketFd&) = delete;
  TSocketFd(TSocketFd&& other) noexcept : FFd(std::exchange(other.FFd, -1)) {}
  TSocketFd& operator=(TSocketFd&& other) noexcept {
    if (this != &other) {
      Reset();
      FFd = std::exchange(other.FFd, -1);
    }
    return *this;
  }

  int Get() const { return FFd; }
  bool Valid() const { return FFd >= 0; }
  void Reset(int fd = -1) {
    if (FFd >= 0) ::close(FFd);
    FFd = fd;
  }

 private:
  int FFd = -1;
};
