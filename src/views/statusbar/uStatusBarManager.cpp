#include "uStatusBarManager.h"

TStatusBarManager::TStatusBarManager()
    : TStatusBarManager([] { return std::make_unique<TIntervalTimer>(); }) {}

TStatusBarManager::TStatusBarManager(TTimerFactory timerFactory)
    : FTimerFactory(std::move(timerFactory)) {}

TStatusBarManager::~TStatusBarManager() = default;

void TStatusBarManager::Init(TStatusBarEx* aStatusBar) {
  FStatusBar = aStatusBar;
  TimerList.clear();
  if (!aStatusBar) return;
  for (int i = 0; i < aStatusBar->PanelCount(); ++i) {
    auto timer = FTimerFactory();
    timer->SetEnabled(false);
    timer->OnTimer = [this](TIntervalTimer* sender) { OnTimer1Timer(sender); };
    TimerList.push_back(std::move(timer));
  }
}

TIntervalTimer* TStatusBarManager::Timer(int PanelIndex) const {
  if (PanelIndex < 0 || PanelIndex >= static_cast<int>(TimerList.size())) return nullptr;
  return TimerList[PanelIndex].get();
}

void TStatusBarManager::OutPutStatusBar(int PanelIndex, const QString& s) {
  // The panel's timer is left alone on purpose: a delayed message armed
  // earlier still clears whatever text stands there when it fires.
  if (FStatusBar) FStatusBar->SetPanelText(PanelIndex, s);
}

void TStatusBarManager::OutPutStatusBarDelay(int PanelIndex, const QString& s, int DelayTime) {
  if (!FStatusBar) return;
  FStatusBar->SetPanelText(PanelIndex, s);
  TIntervalTimer* timer = Timer(PanelIndex);
  if (DelayTime != 0 && timer) {
    timer->SetInterval(DelayTime);
    timer->SetEnabled(true);
  }
}

void TStatusBarManager::OnTimer1Timer(TIntervalTimer* Sender) {
  for (size_t i = 0; i < TimerList.size(); ++i) {
    if (TimerList[i].get() != Sender) continue;
    if (FStatusBar) FStatusBar->SetPanelText(static_cast<int>(i), QString());
    Sender->SetEnabled(false);
    return;
  }
}
