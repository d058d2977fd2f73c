#pragma once

#include <QImage>
#include <QString>
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <stop_token>
#include <thread>

// Plays a file or a stream address with FFmpeg on a thread of its own:
// video frames are decoded, converted to 32-bit images and handed over at
// their presentation time; sound goes to PulseAudio unless muted. Shared by
// every player of the program (recordings, video media, music).
class TAvPlayerCore {
 public:
  struct TOptions {
    bool Mute = false;
    int Volume = 100;  // 0..100
    // How long a network stream may be silent before the player gives up.
    int BufferingTimeMs = 12000;
  };
  // Runs on the player thread; must return quickly.
  using TOnFrame = std::function<void(const QImage& Frame, std::int64_t PtsMs)>;
  // Runs on the player thread when playback ends; empty Error at the end of
  // the media, else why it could not be played.
  using TOnEnd = std::function<void(const QString& Error)>;

  TAvPlayerCore() = default;
  ~TAvPlayerCore();
  TAvPlayerCore(const TAvPlayerCore&) = delete;
  TAvPlayerCore& operator=(const TAvPlayerCore&) = delete;

  // Starts playing Url (a file path or an address); stops what played
  // before. Opening happens on the player thread.
  void Play(const QString& Url, const TOptions& Options, TOnFrame OnFrame, TOnEnd OnEnd);
  // Stops and waits for the player thread; bounded (opening and reading
  // are interrupted).
  void Stop();
  bool IsPlaying() const { return FPlaying.load(); }

  // The address FFmpeg opens: "mms://" becomes "mmsh://" (the Windows Media
  // HTTP streaming the live server speaks); anything else stays.
  static QString PlayableUrl(const QString& Url);

 private:
  void Run(std::stop_token Stop, QString Url, TOptions Options, TOnFrame OnFrame, TOnEnd OnEnd);

  std::atomic<bool> FPlaying{false};
  std::jthread FThread;
};
