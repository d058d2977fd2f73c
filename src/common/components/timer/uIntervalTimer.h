#pragma once

#include <QObject>
#include <functional>
#include <memory>

class QTimer;

// A repeating timer with the semantics the status bar relies on: its
// countdown restarts only when the interval really changes or when it goes
// from disabled to enabled. Setting the same interval on a running timer, or
// enabling an enabled one, leaves the countdown where it is.
//
// The countdown itself is a virtual primitive so that tests can run the
// timer on a manual clock while the semantics above stay the real code.
class TIntervalTimer : public QObject {
  Q_OBJECT
 public:
  explicit TIntervalTimer(QObject* parent = nullptr);
  ~TIntervalTimer() override;

  int Interval() const { return FInterval; }
  bool Enabled() const { return FEnabled; }
  void SetInterval(int milliseconds);
  void SetEnabled(bool enabled);

  std::function<void(TIntervalTimer*)> OnTimer;

 protected:
  // Start counting FInterval from now, replacing any countdown under way.
  virtual void RestartCountdown(int milliseconds);
  virtual void StopCountdown();
  // Called by the countdown when it runs out.
  void Fire();

 private:
  int FInterval = 1000;
  bool FEnabled = false;
  QTimer* FTimer = nullptr;  // child; created on first real use
};
