#pragma once

#include <QString>
#include <memory>

#include "common/components/threads/uCriticalSection.h"
#include "common/components/threads/uISafeStopObject.h"
#include "platform/av/uAvResult.h"

class ISampledPage;
class ISampledView;
class TEvent;

// One recording pipeline as the show control drives it: started once,
// paused and resumed, stopped through the stop coordinator, then thrown
// away. Every call except SafeStop/IsSafeStopped and GetConnectedClients
// runs on the GUI thread.
class IShowPipeline : public ISafeStopObject {
 public:
  // Starts recording and showing; on failure nothing of the pipeline runs
  // and the result carries the message for the user.
  virtual TAvResult Start() = 0;
  // Whether the last Start failed only because the microphone could not be
  // opened; the show may then start again without sound.
  virtual bool SoundUnavailable() const { return false; }
  virtual void SetSoundEnabled(bool) {}
  virtual void Pause() = 0;
  virtual void RePlay() = 0;

  // Signalled when a stop begins; media workers waiting for a sampling tick
  // also wait on it. Never null.
  virtual std::shared_ptr<TEvent> GetPlayStopEvent() = 0;
  // Viewers connected to the live stream; any thread.
  virtual int GetConnectedClients() const = 0;
  // How the push to a streaming server goes; empty without one. Any thread.
  virtual QString PushStatusText() const { return {}; }

  // The sampling lock of the render engine.
  virtual TCriticalSection_& GetSampleCriticalSection() = 0;
  virtual void PauseVideo() = 0;
  virtual void RestoreVideo() = 0;
  virtual void SetLockedPlayingViewItem(ISampledView* aView) = 0;
  virtual void CancelLockView() = 0;
  virtual void SetCurrentPage(ISampledPage* aPage) = 0;
};
