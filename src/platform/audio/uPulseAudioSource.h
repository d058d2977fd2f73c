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
    // The source's volume, 0 to 100 (% of its normal volume), averaged
    // over its channels.
    int VolumePercent = 100;
    // A sink's monitor: what the computer plays, not a microphone.
    bool IsMonitor = false;
    int Channels = 0;
  };

  // The default source when name is empty.
  static TAvResult Query(TState& state, const QString& name = QString());
  static TAvResult SetMute(const QString& name, bool mute);
  static TAvResult SetActivePort(const QString& name, const QString& port);
  // Every source the server has, in its order, and the default one's name.
  static TAvResult List(std::vector<TState>& sources, QString& defaultName);
  // Makes name the source that recordings take their sound from.
  static TAvResult SetDefault(const QString& name);
  // Volume 0 to 100 (clamped) on every channel.
  static TAvResult SetVolume(const QString& name, int volumePercent);
};
