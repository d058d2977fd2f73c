/*
 * Runs the background music's player control. Init, Next, Previous, PlayCurrent and Reset all go
 * through CreatePlayer. CreatePlayer announces the file, drops the old player and bumps the
 * generation. If the file is readable, it then makes a new player whose end callback queues
 * OnPlayerEnded onto this object's thread. OnPlayerEnded ignores ends from older generations and
 * reports each failing path once through TellOnce. On a clean end it clears that path's report and
 * moves on when IsRepeat is set. The other transport calls pass to the player only when one
 * exists.
 */
#include "entity/media/backgroundmusic/uTSSound.h"

#include <QFileInfo>

#include "common/components/drawing/uPictureFailureReport.h"
#include "entity/media/backgroundmusic/uBackgroundMusicList.h"
#include "entity/media/backgroundmusic/uTSSound_Player.h"

TTSSound::TTSSound(QObject* Parent) : QObject(Parent) {}

TTSSound::~TTSSound() {
  // The player's thread ends here, before the queued ends it may have
  // posted are dropped with this object.
  FPlayer.reset();
}

// The check trims and ignores case, so "c:\a.mp3 " against "C:\A.MP3" counts as unchanged. A blank
// entry returns false, and ShowSound's blank branch handles it.
bool TTSSound::IsSoundPathChanged() const {
  const QString current = BackgroundMusicList ? BackgroundMusicList->GetSoundPath() : QString();
  if (current.trimmed().isEmpty()) return false;
  return SoundPath.trimmed().toUpper() != current.trimmed().toUpper();
}

void TTSSound::Init() {
  if (!BackgroundMusicList || !BackgroundMusicList->HasCurrentItem()) return;
  SoundPath = BackgroundMusicList->GetSoundPath();
  CreatePlayer(SoundPath);
}

void TTSSound::TellOnce(const QString& Path, const QString& Text) {
  // FTold is keyed by path, so a second failure of the same file is silent until a clean play of
  // it removes the key.
  if (FTold.contains(Path)) return;
  FTold.insert(Path);
  if (OnTell)
    OnTell(Text);
  else
    TPictureFailureReport::Tell(Text);
}

void TTSSound::CreatePlayer(const QString& Path) {
  // Sent before the file is checked, so the panel shows even an unreadable file as current.
  if (OnSoundfileChanged) OnSoundfileChanged(Path);
  SoundPath = Path;
  // The old file never plays on under the new file's name.
  FPlayer.reset();
  // Bumped even when no player is made, so ends still queued from the dropped player carry an old
  // number.
  ++FGeneration;
  const QFileInfo file(Path.trimmed());
  if (!file.isFile() || !file.isReadable()) {
    TellOnce(Path, QStringLiteral("背景音乐文件不存在或不能读取: %1").arg(Path));
    return;
  }
  const std::uint64_t generation = FGeneration;
  FPlayer =
      std::make_unique<TTSSound_Player>(file.filePath(), [this, generation](const QString& Error) {
        // On the player's thread; this object outlives it (the player joins
        // its thread before it goes).
        QMetaObject::invokeMethod(
            this, [this, generation, Error] { OnPlayerEnded(generation, Error); },
            Qt::QueuedConnection);
      });
  FPlayer->SetSoundLevel(SoundLevel);
}

void TTSSound::OnPlayerEnded(std::uint64_t Generation, const QString& Error) {
  // For example, player 3 queues its end, then Next makes player 4; the queued call carries 3 and
  // returns here without acting.
  if (Generation != FGeneration) return;
  if (!Error.isEmpty()) {
    TellOnce(SoundPath, QStringLiteral("无法播放背景音乐文件 %1: %2").arg(SoundPath, Error));
    return;
  }
  // Played to its end: a later failure of this file is news again.
  FTold.remove(SoundPath);
  OnPlayComplete();
}

void TTSSound::OnPlayComplete() {
  // Without repeat the music ends after the current file.
  if (IsRepeat) Next();
}

void TTSSound::Play() {
  if (FPlayer) FPlayer->Play();
}

void TTSSound::Pause() {
  if (FPlayer) FPlayer->Pause();
}

void TTSSound::Stop() {
  if (FPlayer) FPlayer->Stop();
}

void TTSSound::Next() {
  Stop();
  if (!BackgroundMusicList) return;
  SoundPath = BackgroundMusicList->Next();
  // With no current item after the move, no new player is made and Play acts on the player that is
  // already there.
  if (BackgroundMusicList->HasCurrentItem()) CreatePlayer(SoundPath);
  Play();
}

void TTSSound::Previous() {
  Stop();
  if (!BackgroundMusicList) return;
  SoundPath = BackgroundMusicList->Previous();
  if (BackgroundMusicList->HasCurrentItem()) CreatePlayer(SoundPath);
  Play();
}

void TTSSound::PlayCurrent() {
  Stop();
  if (BackgroundMusicList && BackgroundMusicList->HasCurrentItem()) {
    SoundPath = BackgroundMusicList->GetSoundPath();
    CreatePlayer(SoundPath);
  }
  Play();
}

void TTSSound::Reset() {
  if (!FPlayer || !BackgroundMusicList || !BackgroundMusicList->HasCurrentItem()) return;
  bool atFirst = false;
  {
    auto guard = BackgroundMusicList->Lock();
    atFirst = BackgroundMusicList->CurrentIndex == 0;
  }
  // At the first entry the open player just seeks to 0. Otherwise the list is moved to its first
  // entry and a new player is opened, without starting it.
  if (atFirst) {
    FPlayer->Reset();
    return;
  }
  Stop();
  CreatePlayer(BackgroundMusicList->First());
}

void TTSSound::SetSoundLevel(std::int64_t Level) {
  // The clamped value is kept even without a player, so the next CreatePlayer applies it.
  SoundLevel = TSoundLevel::Clamp(Level);
  if (FPlayer) FPlayer->SetSoundLevel(SoundLevel);
}

bool TTSSound::IsPlaying() const {
  return FPlayer && FPlayer->IsPlaying();
}

std::int64_t TTSSound::PositionMs() const {
  return FPlayer ? FPlayer->PositionMs() : 0;
}

std::int64_t TTSSound::DurationMs() const {
  return FPlayer ? FPlayer->DurationMs() : -1;
}

void TTSSound::Seek(std::int64_t PositionMs) {
  if (FPlayer) FPlayer->Seek(PositionMs);
}
