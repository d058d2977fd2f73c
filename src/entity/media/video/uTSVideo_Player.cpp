/*
 * Wraps one player core per playback. Play retires any running core, builds the URL and open
 * options for the entry's kind, and starts a new core whose picture callback passes frames on
 * without their timestamp. The other calls forward to the current core when there is one and give
 * fixed answers when there is none. Stop and the destructor hand the core to the retirement, so
 * nothing here waits for its thread.
 */
#include "entity/media/video/uTSVideo_Player.h"

#include <algorithm>
#include <cmath>

#include "entity/media/video/uVideoAddress.h"
#include "platform/av/uAvPlayerCore.h"
#include "platform/av/uAvPlayerRetirement.h"

TTSVideo_Player::TTSVideo_Player(TKind aKind, QString aVideoPath, TAvPlayerRetirement& aRetirement)
    : Kind(aKind), VideoPath(std::move(aVideoPath)), FRetirement(aRetirement) {}

TTSVideo_Player::~TTSVideo_Player() {
  Stop();
}

int TTSVideo_Player::ClampSoundLevel(int Level) {
  return std::clamp(Level, 0, 10000);
}

int TTSVideo_Player::SetBasicAudioVolume(int Level) {
  const double level = ClampSoundLevel(Level);
  // Level 10000 gives round(ln 10001 × 1085.73) − 10000 = 0 (full volume); level 0 gives ln 1 = 0,
  // so −10000.
  return static_cast<int>(std::lround(std::log(level + 1) * 1085.73)) - 10000;
}

void TTSVideo_Player::Play(int SoundLevel, TOnPicture OnPicture, TOnEnd OnEnd) {
  // Retiring the previous core first keeps a single playback per player.
  Stop();
  TAvPlayerCore::TOptions options;
  options.VolumeCentiDb = SetBasicAudioVolume(SoundLevel);
  QString url = VideoPath.trimmed();
  if (Kind == TKind::Network) {
    url = TVideoAddress::PlayableAddress(url);
    options.OpenOptions = TVideoAddress::NetworkOpenOptions();
    options.BufferingTimeMs = TVideoAddress::NetworkPatienceMs;
  } else {
    // A path is a file, whatever it looks like.
    url = QStringLiteral("file:") + url;
    options.OpenOptions = TVideoAddress::FileOpenOptions();
  }
  FCore = std::make_unique<TAvPlayerCore>();
  FCore->Play(
      url, options,
      [OnPicture = std::move(OnPicture)](const QImage& Frame, std::int64_t) {
        if (OnPicture) OnPicture(Frame);
      },
      std::move(OnEnd));
}

void TTSVideo_Player::Pause() {
  if (FCore) FCore->Pause();
}

void TTSVideo_Player::Resume() {
  if (FCore) FCore->Resume();
}

void TTSVideo_Player::Stop() {
  // The move leaves FCore null, so a second Stop, or the destructor after Stop, does nothing more.
  if (FCore) FRetirement.Retire(std::move(FCore));
}

bool TTSVideo_Player::IsRunning() const {
  return FCore && FCore->IsPlaying();
}

bool TTSVideo_Player::IsPaused() const {
  return FCore && FCore->IsPaused();
}

bool TTSVideo_Player::IfHaveTrackBar() const {
  return FCore && FCore->IsSeekable();
}

bool TTSVideo_Player::IfHaveSoundTrackBar() const {
  return FCore && FCore->HasSoundOutput();
}

std::int64_t TTSVideo_Player::PositionMs() const {
  return FCore ? FCore->PositionMs() : 0;
}

std::int64_t TTSVideo_Player::DurationMs() const {
  return FCore ? FCore->DurationMs() : -1;
}

void TTSVideo_Player::Seek(std::int64_t PositionMs) {
  if (FCore) FCore->Seek(PositionMs);
}

void TTSVideo_Player::SetSoundLevel(int Level) {
  if (FCore) FCore->SetVolumeCentiDb(SetBasicAudioVolume(Level));
}
