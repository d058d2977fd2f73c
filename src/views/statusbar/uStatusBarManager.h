#pragma once

#include <QPointer>
#include <QString>
#include <functional>
#include <memory>
#include <vector>

#include "common/components/timer/uIntervalTimer.h"
#include "views/statusbar/uStatusBarEx.h"

// Writes status texts and clears delayed ones when their panel's timer fires.
// One timer per panel, index = panel index.
class TStatusBarManager {
 public:
  using TTimerFactory = std::function<std::unique_ptr<TIntervalTimer>()>;

  TStatusBarManager();
  // Tests pass a factory that makes timers on a manual clock.
  explicit TStatusBarManager(TTimerFactory timerFactory);
  ~TStatusBarManager();

  void Init(TStatusBarEx* aStatusBar);
  void OutPutStatusBar(int PanelIndex, const QString& s);
  void OutPutStatusBarDelay(int PanelIndex, const QString& s, int DelayTime);

  TStatusBarEx* StatusBar() const { return FStatusBar; }
  TIntervalTimer* Timer(int PanelIndex) const;

 private:
  void OnTimer1Timer(TIntervalTimer* Sender);

  QPointer<TStatusBarEx> FStatusBar;
  TTimerFactory FTimerFactory;
  std::vector<std::unique_ptr<TIntervalTimer>> TimerList;
};
