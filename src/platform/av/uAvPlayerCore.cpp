/*
 * Drives one playback at a time on a jthread. Play resets the shared atomic state, and the thread
 * then runs a TAvPlaySession over that state and the picture pool, reporting through OnEnd when it
 * finishes. Control calls only write FShared fields that the session reads while it runs, and the
 * getters read fields the session writes back. Stop requests a stop and joins, so each Play ends
 * the previous thread before resetting FShared.
 */
#include "platform/av/uAvPlayerCore.h"

#include <algorithm>

TAvPlayerCore::TAvPlayerCore() = default;

TAvPlayerCore::~TAvPlayerCore() {
  // The thread captures this and uses FShared and FPool, so it must be joined before those members
  // are destroyed.
  Stop();
}

QString TAvPlayerCore::PlayableUrl(const QString& Url) {
  const QString trimmed = Url.trimmed();
  if (trimmed.startsWith(QLatin1String("mms://"), Qt::CaseInsensitive))
    return QStringLiteral("mmsh://") + trimmed.mid(6);
  return trimmed;
}

bool TAvPlayerCore::IsLiveUrl(const QString& Url) {
  // Judged on the converted address, the one FFmpeg will actually open.
  return TAvPlaySession::IsLiveUrl(PlayableUrl(Url));
}

void TAvPlayerCore::Play(const QString& Url, const TOptions& Options, TOnFrame OnFrame,
                         TOnEnd OnEnd) {
  // The old thread is joined first, or it could overwrite the fresh values set below.
  Stop();
  FShared.Paused = false;
  FShared.SeekMs = -1;
  FShared.Volume = std::clamp(Options.Volume, 0, 100);
  // The sentinel passes through unchanged; any other value is kept within -10000..0, so 500
  // becomes 0.
  FShared.VolumeCentiDb = Options.VolumeCentiDb == TAvPlayShared::kVolumeByPercent
                              ? TAvPlayShared::kVolumeByPercent
                              : std::clamp(Options.VolumeCentiDb, -10000, 0);
  FShared.Mute = Options.Mute;
  // Positive gains are capped, e.g. 3.5 becomes 0.0.
  FShared.GainDb = std::min(Options.GainDb, 0.0);
  FShared.DurationMs = -1;
  FShared.PositionMs = 0;
  FShared.Seekable = false;
  FShared.SoundOutput = false;
  FShared.SoundServerIndex = -1;
  FShared.FramesShown = 0;
  FShared.FramesDropped = 0;
  // Set before the thread starts, so IsPlaying and Seek see a playback at once; the thread clears
  // it when its session returns.
  FPlaying = true;
  const std::chrono::milliseconds patience(Options.BufferingTimeMs);
  FThread = std::jthread([this, url = PlayableUrl(Url), patience, OnFrame = std::move(OnFrame),
                          OnEnd = std::move(OnEnd),
                          openOptions = Options.OpenOptions](std::stop_token stop) mutable {
    QString error;
    {
      // The session (decoders, sound stream) is gone before the end is told.
      TAvPlaySession session(stop, FShared, FPool, std::move(OnFrame), patience);
      session.SetOpenOptions(std::move(openOptions));
      error = session.Run(url);
    }
    // Cleared only after the session's scope closes, once its sound stream is gone.
    FShared.SoundOutput = false;
    FShared.SoundServerIndex = -1;
    FPlaying = false;
    // Any stop request (Stop, RequestStop or the destructor) suppresses OnEnd.
    if (OnEnd && !stop.stop_requested()) OnEnd(error);
  });
}

void TAvPlayerCore::Stop() {
  if (FThread.joinable()) {
    FThread.request_stop();
    FThread.join();
  }
  FPlaying = false;
}

void TAvPlayerCore::RequestStop() {
  // Does not join; a later Stop or the destructor does.
  if (FThread.joinable()) FThread.request_stop();
}

void TAvPlayerCore::Pause() {
  FShared.Paused = true;
}

void TAvPlayerCore::Resume() {
  FShared.Paused = false;
}

void TAvPlayerCore::Seek(std::int64_t PositionMs) {
  const std::int64_t duration = FShared.DurationMs;
  // Ignored while nothing plays, for unseekable media, and while the duration is still -1.
  if (!FPlaying || !FShared.Seekable || duration < 0) return;
  // With DurationMs 60000, 75000 is stored as 60000 and -5 as 0; a SeekMs of -1 means no seek is
  // pending.
  FShared.SeekMs = std::clamp<std::int64_t>(PositionMs, 0, duration);
}

void TAvPlayerCore::SetVolume(int Volume) {
  FShared.Volume = std::clamp(Volume, 0, 100);
  // Returning to the percent scale makes Volume take effect again after SetVolumeCentiDb.
  FShared.VolumeCentiDb = TAvPlayShared::kVolumeByPercent;
}

void TAvPlayerCore::SetVolumeCentiDb(int CentiDb) {
  FShared.VolumeCentiDb = std::clamp(CentiDb, -10000, 0);
}

void TAvPlayerCore::SetGainDb(double GainDb) {
  FShared.GainDb = std::min(GainDb, 0.0);
}

void TAvPlayerCore::SetMute(bool Mute) {
  FShared.Mute = Mute;
}

std::int64_t TAvPlayerCore::PositionMs() const {
  const std::int64_t asked = FShared.SeekMs;
  // While a seek is pending (SeekMs >= 0), the asked position is reported instead of the last
  // played one.
  return asked >= 0 ? asked : FShared.PositionMs.load();
}

TAvPlayerCore::TStatistics TAvPlayerCore::Statistics() const {
  TStatistics statistics;
  statistics.FramesShown = FShared.FramesShown;
  statistics.FramesDropped = FShared.FramesDropped;
  statistics.ImagesAllocated = FPool.AllocatedCount();
  return statistics;
}
