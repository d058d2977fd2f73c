#include "entity/media/backgroundmusic/uTSSound_Player.h"

#include "common/components/sound/uSoundLevel.h"
#include "platform/av/uAvPlayerCore.h"

TTSSound_Player::TTSSound_Player(QString aSoundPath, TOnEnd aOnEnd)
    : SoundPath(std::move(aSoundPath)),
      FCore(std::make_unique<TAvPlayerCore>()),
      FOnEnd(std::move(aOnEnd)),
      FGainDb(TSoundLevel::ToGainDb(TSoundLevel::Default)) {}

TTSSound_Player::~TTSSound_Player() {
  // Joins the core's thread: no end is told after this.
  FCore->Stop();
}

void TTSSound_Player::Play() {
  if (FStarted && FCore->IsPlaying()) {
    FCore->Resume();
    return;
  }
  // Never played, or played to its end: from the start.
  TAvPlayerCore::TOptions options;
  options.Volume = 100;
  options.GainDb = FGainDb;
  FCore->Play(SoundPath, options, {}, FOnEnd);
  FStarted = true;
}

void TTSSound_Player::Pause() {
  if (FStarted) FCore->Pause();
}

void TTSSound_Player::Stop() {
  // The position stays where it was: the next play goes on from there.
  if (FStarted) FCore->Pause();
}

void TTSSound_Player::Reset() {
  // A player that is not running starts from the beginning anyway.
  if (FStarted && FCore->IsPlaying()) FCore->Seek(0);
}

void TTSSound_Player::SetSoundLevel(std::int32_t Level) {
  FGainDb = TSoundLevel::ToGainDb(Level);
  FCore->SetGainDb(FGainDb);
}

bool TTSSound_Player::IsPlaying() const {
  return FStarted && FCore->IsPlaying() && !FCore->IsPaused();
}

std::int64_t TTSSound_Player::PositionMs() const {
  return FStarted ? FCore->PositionMs() : 0;
}

std::int64_t TTSSound_Player::DurationMs() const {
  return FStarted ? FCore->DurationMs() : -1;
}

void TTSSound_Player::Seek(std::int64_t PositionMs) {
  if (FStarted) FCore->Seek(PositionMs);
}

int TTSSound_Player::SoundServerIndex() const {
  return FStarted ? FCore->SoundServerIndex() : -1;
}
