#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <thread>

#include "platform/av/uAvPlaySession.h"
#include "platform/av/uFrameCanvasPool.h"

// Plays a file or a stream address with FFmpeg on a thread of its own:
// pictures are decoded, converted to 32-bit images (taken from a small
// pool) and handed over when the clock reaches them; sound is resampled
// and goes to PulseAudio, and while it is heard it is the clock, with the
// server's latency taken into account. Without sound, or without a sound
// server, the steady clock paces the pictures. Shared by every player of
// the program (recordings, video media, music).
//
// Every call is for the owner's thread; the callbacks run on the player
// thread and must neither block nor call back into the core.
class TAvPlayerCore {
 public:
  struct TOptions {
    // The sound's state at the start; both can change while playing.
    bool Mute = false;
    int Volume = 100;  // 0..100
    // A gain in dB on top of Volume (0: none, -infinity: silence), for
    // players whose volume scale is logarithmic.
    double GainDb = 0.0;
    // How long a network stream may be silent before the player gives up.
    int BufferingTimeMs = 12000;
    // The volume as a gain in hundredths of a decibel (0 full, -10000
    // silence), used instead of Volume unless it is kVolumeByPercent.
    int VolumeCentiDb = TAvPlayShared::kVolumeByPercent;
    // FFmpeg's options for opening the address (a protocol whitelist,
    // time-outs, probe limits); empty: FFmpeg's defaults.
    TAvPlaySession::TOpenOptions OpenOptions;
  };
  // The picture and its position from the start of the media.
  using TOnFrame = TAvPlaySession::TOnFrame;
  // Runs on the player thread when playback ends; empty Error at the end of
  // the media, else why it could not be played. Not called after Stop.
  using TOnEnd = std::function<void(const QString& Error)>;

  struct TStatistics {
    int FramesShown = 0;
    // Pictures decoded too late to be shown (the newest due one is shown).
    int FramesDropped = 0;
    // Picture buffers ever allocated; a steady playback stops allocating.
    int ImagesAllocated = 0;
  };

  TAvPlayerCore();
  ~TAvPlayerCore();
  TAvPlayerCore(const TAvPlayerCore&) = delete;
  TAvPlayerCore& operator=(const TAvPlayerCore&) = delete;

  // Starts playing Url (a file path or an address); stops what played
  // before. Opening happens on the player thread.
  void Play(const QString& Url, const TOptions& Options, TOnFrame OnFrame, TOnEnd OnEnd);
  // Stops and waits for the player thread; bounded (opening and reading
  // are interrupted, every wait is short).
  void Stop();
  // Asks the player thread to end without waiting for it; Stop (or the
  // destructor) still joins it. No callback is called once it is asked.
  void RequestStop();
  bool IsPlaying() const { return FPlaying.load(); }

  void Pause();
  void Resume();
  bool IsPaused() const { return FShared.Paused.load(); }
  // Moves to PositionMs (kept within the media): the picture that covers it
  // comes next, also while paused. Ignored where IsSeekable is false.
  void Seek(std::int64_t PositionMs);
  // Either volume replaces the other until it is set in turn.
  void SetVolume(int Volume);
  int Volume() const { return FShared.Volume.load(); }
  // Kept within -10000 (silence) and 0 (full).
  void SetVolumeCentiDb(int CentiDb);
  int VolumeCentiDb() const { return FShared.VolumeCentiDb.load(); }
  // Gains above 0 dB are taken as 0 dB.
  void SetGainDb(double GainDb);
  double GainDb() const { return FShared.GainDb.load(); }
  void SetMute(bool Mute);
  bool IsMuted() const { return FShared.Mute.load(); }

  // The media's length; -1 while unknown and for a live stream.
  std::int64_t DurationMs() const { return FShared.DurationMs.load(); }
  // Where playback stands (the position last asked for while a seek runs).
  std::int64_t PositionMs() const;
  bool IsSeekable() const { return FShared.Seekable.load(); }
  // The sound goes to a sound server and paces the picture.
  bool HasSoundOutput() const { return FShared.SoundOutput.load(); }
  // The playback stream's index on the sound server; -1 without one.
  int SoundServerIndex() const { return FShared.SoundServerIndex.load(); }
  TStatistics Statistics() const;

  // The address FFmpeg opens: "mms://" becomes "mmsh://" (the Windows Media
  // HTTP streaming the live server speaks); anything else stays.
  static QString PlayableUrl(const QString& Url);
  // Whether Url names a stream that arrives as it is made (no seeking).
  static bool IsLiveUrl(const QString& Url);

 private:
  TAvPlayShared FShared;
  // Enough for the pictures decoded ahead and those a viewer still holds.
  TFrameCanvasPool FPool{16};
  std::atomic<bool> FPlaying{false};
  std::jthread FThread;
};
