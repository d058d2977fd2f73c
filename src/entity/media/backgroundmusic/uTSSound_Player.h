#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TAvPlayerCore;

// Plays one sound file through the player core: made for a file, played,
// paused and stopped (a stop keeps the position, as a pause does), sent back
// to the start, and given a level on the players' 0 to 10000 scale. The core
// opens the file on its own thread when it first plays.
//
// OnEnd runs on the core's thread at the end of the file (Error empty) or
// when it cannot be played; it must only queue work for the owner.
class TTSSound_Player {
 public:
  using TOnEnd = std::function<void(const QString& Error)>;

  TTSSound_Player(QString aSoundPath, TOnEnd aOnEnd);
  ~TTSSound_Player();
  TTSSound_Player(const TTSSound_Player&) = delete;
  TTSSound_Player& operator=(const TTSSound_Player&) = delete;

  void Play();
  void Pause();
  void Stop();
  // Back to the start of the file; nothing starts playing.
  void Reset();
  void SetSoundLevel(std::int32_t Level);

  const QString SoundPath;
  bool IsPlaying() const;
  std::int64_t PositionMs() const;
  // -1 until known.
  std::int64_t DurationMs() const;
  void Seek(std::int64_t PositionMs);
  // The playback stream's index on the sound server; -1 without one.
  int SoundServerIndex() const;

 private:
  std::unique_ptr<TAvPlayerCore> FCore;
  TOnEnd FOnEnd;
  double FGainDb;
  // Played since made: the core has (or had) a session.
  bool FStarted = false;
};
