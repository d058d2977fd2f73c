/*
 * Keeps one timer per status panel to clear delayed texts. Init makes the timers from the factory,
 * disabled, all sharing one handler. A delayed write arms its panel's timer, and a plain write
 * disarms it. When a timer fires, the handler finds its index, clears that panel and disarms it.
 * Writes before Init, or after the bar is gone, do nothing.
 */
#include "uStatusBarManager.h"

TStatusBarManager::TStatusBarManager()
    : TStatusBarManager([] { return std::make_unique<TIntervalTimer>(); }) {}

TStatusBarManager::TStatusBarManager(TTimerFactory timerFactory)
    : FTimerFactory(std::move(timerFactory)) {}

TStatusBarManager::~TStatusBarManager() = default;

void TStatusBarManager::Init(TStatusBarEx* aStatusBar) {
  FStatusBar = aStatusBar;
  // A second Init drops the old timers, so any pending clear is cancelled.
  TimerList.clear();
  if (!aStatusBar) return;
  for (int i = 0; i < aStatusBar->PanelCount(); ++i) {
    auto timer = FTimerFactory();
    timer->SetEnabled(false);
    // Captures this; the timers are owned by TimerList, so they never fire after the manager is
    // destroyed.
    timer->OnTimer = [this](TIntervalTimer* sender) { OnTimer1Timer(sender); };
    TimerList.push_back(std::move(timer));
  }
}

TIntervalTimer* TStatusBarManager::Timer(int PanelIndex) const {
  // Out-of-range indexes give nullptr, so no timer is armed for them.
  if (PanelIndex < 0 || PanelIndex >= static_cast<int>(TimerList.size())) return nullptr;
  return TimerList[PanelIndex].get();
}

void TStatusBarManager::OutPutStatusBar(int PanelIndex, const QString& s) {
  if (!FStatusBar) return;
  FStatusBar->SetPanelText(PanelIndex, s);
  // A message meant to stay outlives a delayed one written before it: a
  // recording started right after the last one ended must not lose its
  // "正在录制视频..." when the old "录制视频完成" runs out.
  if (TIntervalTimer* timer = Timer(PanelIndex)) timer->SetEnabled(false);
}

void TStatusBarManager::OutPutStatusBarDelay(int PanelIndex, const QString& s, int DelayTime) {
  if (!FStatusBar) return;
  FStatusBar->SetPanelText(PanelIndex, s);
  TIntervalTimer* timer = Timer(PanelIndex);
  // A DelayTime of 0 keeps the text. Example: (1, "x", 3000) sets panel 1's timer to 3000 and
  // enables it; when it fires, panel 1 is emptied.
  if (DelayTime != 0 && timer) {
    timer->SetInterval(DelayTime);
    timer->SetEnabled(true);
  }
}

// A Sender not in the list changes nothing.
void TStatusBarManager::OnTimer1Timer(TIntervalTimer* Sender) {
  for (size_t i = 0; i < TimerList.size(); ++i) {
    if (TimerList[i].get() != Sender) continue;
    if (FStatusBar) FStatusBar->SetPanelText(static_cast<int>(i), QString());
    // Disabled after one clear, so the timer acts once per delayed write.
    Sender->SetEnabled(false);
    return;
  }
}
