#pragma once

#include <QString>
#include <memory>

#include "ChildProcess.h"

// scripts/stream-server of the test's own, on free loopback ports; started
// again on the same ports after Kill, as a crashed server would be.
class TStreamServer {
 public:
  TStreamServer();
  ~TStreamServer();

  // False (with Error) when it did not come up within the time.
  bool Start();
  void Kill();
  // Stops it as a debugger would (SIGSTOP), and lets it go on.
  void Freeze();
  void Thaw();

  QString PushUrl(const QString& Name) const;
  QString PlaylistUrl(const QString& Name) const;
  QString Error() const { return FError; }
  int RtmpPort() const { return FRtmpPort; }

 private:
  int FRtmpPort = 0;
  int FHttpPort = 0;
  std::unique_ptr<TChildProcess> FScript;
  QString FError;
};
