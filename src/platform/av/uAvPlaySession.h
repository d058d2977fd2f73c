#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <stop_token>
#include <utility>
#include <vector>

#include "platform/av/uAvHandles.h"
#include "platform/av/uAvPlayClock.h"

class TFrameCanvasPool;
class TPulseAudioPlayback;
struct AVStream;

// What a player's owner and its player thread share: the owner's requests
// (read by the thread at every turn) and what the thread tells back.
struct TAvPlayShared {
  std::atomic<bool> Paused{false};
  // A position asked for, in milliseconds; -1 when none is waiting.
  std::atomic<std::int64_t> SeekMs{-1};
  std::atomic<int> Volume{100};
  // A gain in hundredths of a decibel that replaces Volume while it is not
  // kVolumeByPercent.
  static constexpr int kVolumeByPercent = INT32_MIN;
  std::atomic<int> VolumeCentiDb{kVolumeByPercent};
  // On top of Volume, in dB (0: none, -infinity: silence).
  std::atomic<double> GainDb{0.0};
  std::atomic<bool> Mute{false};

  std::atomic<std::int64_t> DurationMs{-1};
  std::atomic<std::int64_t> PositionMs{0};
  std::atomic<bool> Seekable{false};
  std::atomic<bool> SoundOutput{false};
  std::atomic<int> SoundServerIndex{-1};
  std::atomic<int> FramesShown{0};
  std::atomic<int> FramesDropped{0};
};

// One playback on the player thread: opens the address, reads, decodes,
// sends the sound to PulseAudio and hands each picture over when the clock
// reaches it. Everything here runs on that one thread.
class TAvPlaySession {
 public:
  using TOnFrame = std::function<void(const QImage& Frame, std::int64_t PositionMs)>;
  // FFmpeg's options for opening an address, by their FFmpeg names.
  using TOpenOptions = std::vector<std::pair<QByteArray, QByteArray>>;

  TAvPlaySession(std::stop_token Stop, TAvPlayShared& Shared, TFrameCanvasPool& Pool,
                 TOnFrame OnFrame, std::chrono::milliseconds Patience);
  ~TAvPlaySession();
  TAvPlaySession(const TAvPlaySession&) = delete;
  TAvPlaySession& operator=(const TAvPlaySession&) = delete;

  // Plays Url to its end, or until stopped. Why it could not be played;
  // empty at the end of the media and when stopped.
  QString Run(const QString& Url);
  // Given to the demuxer and the protocols it opens (a protocol whitelist,
  // time-outs, probe limits); call before Run.
  void SetOpenOptions(TOpenOptions Options) { FOpenOptions = std::move(Options); }

  // Addresses of streams that arrive as they are made: no duration, no
  // seeking.
  static bool IsLiveUrl(const QString& Url);

 private:
  struct TPicture {
    QImage Image;
    std::int64_t Us = 0;
  };

  QString Open(const QString& Url);
  void OpenSound();
  void ApplyRequests();
  void SeekTo(std::int64_t Ms);
  bool WantsMore() const;
  QString ReadPacket();
  void ReceiveVideo();
  void ReceiveAudio();
  void FeedSound();
  void StartClockWhenReady();
  void FollowSound();
  // Where the sound being heard is in the media; nullopt while none is.
  std::optional<std::int64_t> SoundNowUs() const;
  void PresentDue();
  void Present(TPicture& Picture);
  bool IsFinished();
  void Discard();
  std::chrono::microseconds NextDue() const;
  void Wait(std::chrono::microseconds Longest);

  std::int64_t ToUs(std::int64_t Timestamp, const AVStream* Stream);
  std::int64_t PendingUs() const;
  void TellPosition();

  std::stop_token FStop;
  TAvPlayShared& FShared;
  TFrameCanvasPool& FPool;
  TOnFrame FOnFrame;
  std::chrono::milliseconds FPatience;
  TOpenOptions FOpenOptions;
  struct TInterrupt;
  std::unique_ptr<TInterrupt> FInterrupt;

  TAvInputFormatPtr FFormat;
  bool FLive = false;
  int FVideoIndex = -1;
  int FAudioIndex = -1;
  TAvCodecContextPtr FVideo;
  TAvCodecContextPtr FAudio;
  TAvPacketPtr FPacket;
  TAvFramePtr FFrame;
  TSwsContextPtr FScaler;
  TSwrContextPtr FResampler;
  std::unique_ptr<TPulseAudioPlayback> FSpeaker;

  // Media time 0, in the streams' microseconds; unknown (INT64_MIN) until
  // the first timestamp of a live stream.
  std::int64_t FOriginUs;
  // After a seek: what lies before this is decoded but not presented.
  std::int64_t FSeekTargetUs = 0;
  bool FEof = false;
  TAvPlayClock FClock;
  std::deque<TPicture> FPictures;
  // Since when a picture has waited for the sound to begin.
  std::optional<TAvPlayClock::TClock::time_point> FFirstPictureSince;
  std::int64_t FLastPictureUs = -1;
  std::int64_t FPictureStepUs = 40000;
  std::int64_t FLastPacketUs = 0;
  // The end of the last picture or sound read so far.
  std::int64_t FEndUs = 0;

  // Sound decoded and not yet written, 16-bit interleaved stereo, from
  // FPendingRead on; FPendingStartUs is the media time there.
  std::vector<std::int16_t> FPending;
  std::size_t FPendingRead = 0;
  std::int64_t FPendingStartUs = 0;
  // The media time at the start and at the end of what the stream has been
  // given since the last start or seek; FWrittenEndUs -1 when nothing.
  std::int64_t FSoundStartUs = 0;
  std::int64_t FWrittenEndUs = -1;
  TAvPlayClock::TClock::time_point FLastWrite;

  bool FPausedHere = false;
  bool FShowOne = false;
  int FVolumeHere = -1;
  int FCentiDbHere = TAvPlayShared::kVolumeByPercent;
  double FGainHere = 0.0;
  bool FMuteHere = false;
};
