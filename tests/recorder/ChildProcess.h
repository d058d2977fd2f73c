#pragma once

#include <sys/types.h>

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>
#include <functional>

// A child program for tests, started with posix_spawn rather than fork, so
// that thread checkers keep track of the test process. Output goes to pipes
// that WaitFinished drains, or to a file for long-running programs.
class TChildProcess {
 public:
  TChildProcess() = default;
  ~TChildProcess();
  TChildProcess(const TChildProcess&) = delete;
  TChildProcess& operator=(const TChildProcess&) = delete;

  // environment: variables to set (an empty value removes the variable).
  // outputFile: when given, stdout and stderr go there instead of pipes.
  bool Start(const QString& program, const QStringList& arguments,
             const QMap<QString, QString>& environment = {}, const QString& outputFile = {});
  // True when the program ended within the time (its output then complete).
  bool WaitFinished(int timeoutMs);
  bool Running();
  // Asks the program to end (SIGTERM), then kills it after graceMs.
  void Stop(int graceMs = 2000);
  // Sends a signal and leaves the program to it.
  void Signal(int signal);
  // Collects output until Seen says yes (true) or the program ends or the
  // time is up (false).
  bool WaitOutput(const std::function<bool()>& Seen, int timeoutMs);

  int ExitCode() const { return FExitCode; }
  bool ExitedNormally() const { return FExited; }
  QByteArray StandardOutput;
  QByteArray StandardError;

 private:
  void Drain(int timeoutMs);
  bool Reap(bool block);
  void ClosePipes();

  pid_t FPid = -1;
  int FOut = -1;
  int FErr = -1;
  int FExitCode = -1;
  bool FExited = false;
};
