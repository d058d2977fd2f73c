#pragma once

#include <QString>
#include <vector>

#include "platform/av/uAvResult.h"

// The sound inputs of a PulseAudio source as the user sees them: its ports
// (microphone, line in, ...) of which one is active, and its mute switch.
// Reading never changes anything.
class TPulseAudioSource {
 public:
  struct TPort {
    QString Name;
    QString Description;
    bool Available = true;
  };
  struct TState {
    QString Name;         // the source's name, for the setters
    QString Description;  // what the user calls it
    std::vector<TPort> Ports;
    QString ActivePort;
    bool Muted = false;
  };

  // The default source when name is empty.
  static TAvResult Query(TState& state, const QString& name = QString());
  static TAvResult SetMute(const QString& name, bool mute);
  static TAvResult SetActivePort(const QString& name, const QString& port);
};
