/*
 * Runs a program for a test through posix_spawnp, with stdin read from /dev/null and stdout and
 * stderr sent either to two close-on-exec pipes or together to one file. Drain polls the pipes and
 * appends what it reads to StandardOutput and StandardError, closing a pipe at end of file. Reap
 * collects the exit status with waitpid and clears FPid. WaitFinished, WaitOutput and Running are
 * built from these two, and keep draining while they wait, because a child that fills a pipe
 * blocks. Stop sends SIGTERM, then SIGKILL.
 */
#include "ChildProcess.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QProcessEnvironment>
#include <chrono>
#include <string>
#include <thread>
#include <vector>

TChildProcess::~TChildProcess() {
  if (FPid > 0) Stop(500);
  ClosePipes();
}

void TChildProcess::ClosePipes() {
  if (FOut >= 0) ::close(FOut);
  if (FErr >= 0) ::close(FErr);
  FOut = FErr = -1;
}

bool TChildProcess::Start(const QString& program, const QStringList& arguments,
                          const QMap<QString, QString>& environment, const QString& outputFile) {
  int out[2] = {-1, -1}, err[2] = {-1, -1};
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // A child that reads its input sees end of file at once instead of waiting on the terminal.
  posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
  const QByteArray file = outputFile.toLocal8Bit();
  if (!outputFile.isEmpty()) {
    posix_spawn_file_actions_addopen(&actions, 1, file.constData(), O_WRONLY | O_CREAT | O_TRUNC,
                                     0644);
    // Descriptor 2 becomes a copy of 1, so stdout and stderr interleave in the one file.
    posix_spawn_file_actions_adddup2(&actions, 1, 2);
  } else {
    // The pipes are close-on-exec so the read ends stay with this process; the copies dup2 makes
    // at 1 and 2 lose that flag and survive the exec.
    if (::pipe2(out, O_CLOEXEC) != 0 || ::pipe2(err, O_CLOEXEC) != 0) {
      posix_spawn_file_actions_destroy(&actions);
      return false;
    }
    posix_spawn_file_actions_adddup2(&actions, out[1], 1);
    posix_spawn_file_actions_adddup2(&actions, err[1], 2);
  }

  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  for (auto it = environment.begin(); it != environment.end(); ++it) {
    if (it.value().isEmpty())
      env.remove(it.key());
    else
      env.insert(it.key(), it.value());
  }
  std::vector<std::string> strings;
  strings.push_back(program.toStdString());
  for (const QString& a : arguments) strings.push_back(a.toStdString());
  const std::size_t argumentCount = strings.size();
  for (const QString& e : env.toStringList()) strings.push_back(e.toStdString());
  std::vector<char*> argv, envp;
  for (std::size_t i = 0; i < strings.size(); ++i)
    (i < argumentCount ? argv : envp).push_back(strings[i].data());
  argv.push_back(nullptr);
  envp.push_back(nullptr);

  const int rc = ::posix_spawnp(&FPid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The parent drops its write ends, so a read reaches end of file once the child and its copies
  // close theirs; otherwise Drain would never see a pipe end.
  if (out[1] >= 0) ::close(out[1]);
  if (err[1] >= 0) ::close(err[1]);
  FOut = out[0];
  FErr = err[0];
  if (rc != 0) {
    FPid = -1;
    ClosePipes();
    return false;
  }
  // Resets the exit state left by any earlier run of this object.
  FExited = false;
  FExitCode = -1;
  return true;
}

void TChildProcess::Drain(int timeoutMs) {
  pollfd fds[2] = {{FOut, POLLIN, 0}, {FErr, POLLIN, 0}};
  // With both pipes closed, Drain still takes timeoutMs, so the callers' loops keep their pace
  // instead of spinning.
  if (FOut < 0 && FErr < 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(timeoutMs));
    return;
  }
  if (::poll(fds, 2, timeoutMs) <= 0) return;
  char buffer[65536];
  for (int i = 0; i < 2; ++i) {
    // POLLHUP counts too: a pipe whose writer has gone may report only hangup, and the read then
    // returns 0 and the pipe is closed.
    if (!(fds[i].revents & (POLLIN | POLLHUP))) continue;
    const ssize_t n = ::read(fds[i].fd, buffer, sizeof(buffer));
    if (n > 0) {
      (i == 0 ? StandardOutput : StandardError).append(buffer, n);
    } else {
      ::close(fds[i].fd);
      (i == 0 ? FOut : FErr) = -1;
    }
  }
}

bool TChildProcess::Reap(bool block) {
  if (FPid <= 0) return true;
  int status = 0;
  // Returns true when there is no child left or it was collected; a child ended by a signal leaves
  // ExitedNormally false and ExitCode -1.
  const pid_t done = ::waitpid(FPid, &status, block ? 0 : WNOHANG);
  if (done != FPid) return false;
  FExited = WIFEXITED(status);
  FExitCode = FExited ? WEXITSTATUS(status) : -1;
  FPid = -1;
  return true;
}

bool TChildProcess::WaitFinished(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    Drain(20);
    if (FPid <= 0 || Reap(false)) {
      // After the exit, output still in the pipes is read for at most 50 turns of 100 ms, about 5
      // s.
      for (int i = 0; i < 50 && (FOut >= 0 || FErr >= 0); ++i) Drain(100);  // the rest
      return true;
    }
  }
  return false;
}

bool TChildProcess::Running() {
  // Reaps as a side effect, so a child found finished has its exit code set.
  return FPid > 0 && !Reap(false);
}

void TChildProcess::Stop(int graceMs) {
  if (FPid <= 0) return;
  ::kill(FPid, SIGTERM);
  if (!WaitFinished(graceMs)) {
    ::kill(FPid, SIGKILL);
    // A blocking wait after SIGKILL, so no unreaped child remains.
    Reap(true);
  }
}

void TChildProcess::Signal(int signal) {
  if (FPid > 0) ::kill(FPid, signal);
}

bool TChildProcess::WaitOutput(const std::function<bool()>& Seen, int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  while (std::chrono::steady_clock::now() < deadline) {
    if (Seen()) return true;
    if (!Running()) return Seen();
    Drain(20);
  }
  // Seen is asked again after the deadline and after an exit, so output read in the last Drain
  // still counts.
  return Seen();
}
