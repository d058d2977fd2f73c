#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

class TAvPlayerCore;
class TAvPlayerRetirement;

// Plays one entry of a video list, a local file or a network address, with
// the program's player core (picture and sound in step by the sound clock,
// sound to PulseAudio). Each Play starts a playback from the beginning on a
// new player thread; Stop hands the thread to the retirement and returns
// at once. Every call is for the owner's (GUI) thread.
class TTSVideo_Player {
 public:
  enum class TKind { File, Network };
  // On the player thread: a decoded picture (Format_RGB32, the video's own
  // size) and the end of the playback (Error empty at the media's end).
  using TOnPicture = std::function<void(const QImage& Picture)>;
  using TOnEnd = std::function<void(const QString& Error)>;

  TTSVideo_Player(TKind aKind, QString aVideoPath, TAvPlayerRetirement& aRetirement);
  ~TTSVideo_Player();
  TTSVideo_Player(const TTSVideo_Player&) = delete;
  TTSVideo_Player& operator=(const TTSVideo_Player&) = delete;

  const TKind Kind;
  const QString VideoPath;

  void Play(int SoundLevel, TOnPicture OnPicture, TOnEnd OnEnd);
  void Pause();
  void Resume();
  void Stop();
  // A playback runs (possibly paused).
  bool IsRunning() const;
  bool IsPaused() const;

  // The position bar: the playback can seek (not a live stream).
  bool IfHaveTrackBar() const;
  // The volume bar: its sound is heard.
  bool IfHaveSoundTrackBar() const;
  std::int64_t PositionMs() const;
  std::int64_t DurationMs() const;
  void Seek(std::int64_t PositionMs);
  void SetSoundLevel(int Level);

  // A sound level 0 to 10000 as a gain in hundredths of a decibel:
  // Round(ln(level + 1) × 1085.73) − 10000, so 10000 is full volume, 2500
  // is −1505 (−15.05 dB) and 0 silence. Levels outside are clamped.
  static int SetBasicAudioVolume(int Level);
  static int ClampSoundLevel(int Level);

 private:
  TAvPlayerRetirement& FRetirement;
  std::unique_ptr<TAvPlayerCore> FCore;
};
