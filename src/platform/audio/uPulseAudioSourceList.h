#pragma once

#include <QString>
#include <vector>

// The sound inputs the PulseAudio server offers, in its order.
class TPulseAudioSourceList {
 public:
  struct TSource {
    QString Name;
    QString Description;
    bool IsMonitor = false;  // the monitor of an output, not a microphone
  };
  // Empty when no server answers.
  static std::vector<TSource> List();
};
