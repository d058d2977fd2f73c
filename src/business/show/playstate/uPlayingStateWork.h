/*
 * Declares the timer-thread work that holds a reference to its playing-state manager and asks it
 * for the unpaused report on every pass.
 */
#pragma once

#include "common/components/threads/uTimeThreadWork.h"

class TPlayingStateManager;

// The periodic pass of the playing-state report.
class TPlayingStateWork : public TTimeThreadWork {
 public:
  explicit TPlayingStateWork(TPlayingStateManager& aPlayingStateManager)
      : PlayingStateManager(aPlayingStateManager) {}
  void Execute() override;

  TPlayingStateManager& PlayingStateManager;
};
