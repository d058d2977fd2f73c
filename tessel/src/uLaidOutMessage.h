#pragma once

#include <tessel/TesselHost.h>

namespace tessel {

class TSystem;

// The library's hook on the host's application-events object. Every event
// the host forwards updates the input state; pointer moves, left-button
// releases and key presses then drive the drags and the key commands unless
// the hook is disabled. Disabling nests: each DisableHandleMessage needs its
// own EnableHandleMessage, so a disabled span inside another cannot switch
// the hook back on early, and an unmatched enable cannot leave it off.
class TLaidOutMessage {
 public:
  TLaidOutMessage(TSystem& aSys, TTesselAppEvents* aApplicationEvents);
  ~TLaidOutMessage();
  TLaidOutMessage(const TLaidOutMessage&) = delete;
  TLaidOutMessage& operator=(const TLaidOutMessage&) = delete;

  void DisableHandleMessage();
  void EnableHandleMessage();
  bool IsHandleMessageEnabled() const { return FDisableCount == 0; }

  bool OnMessage(QObject* receiver, QEvent* event);

 private:
  void Install();

  TSystem& FSys;
  TTesselAppEvents* FApplicationEvents;
  TTesselAppEvents::TMessageEvent FSavedMessageEvent;
  int FDisableCount = 0;
};

}  // namespace tessel
