#pragma once

#include <QObject>
#include <QSet>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/components/sound/uSoundLevel.h"

class TBackgroundMusicList;
class TTSSound_Player;

// The background music's player control: it plays the play list's current
// file, goes on with the next one at the end of a file when IsRepeat is
// set, and keeps at most one player, replaced whenever another file becomes
// current. Everything runs on the GUI thread; the end of a file comes from
// the player's thread as a queued call, tagged so that the end of a file
// that is no longer current is ignored.
class TTSSound : public QObject {
 public:
  explicit TTSSound(QObject* Parent = nullptr);
  ~TTSSound() override;

  // Told the file that becomes current, before it is opened.
  std::function<void(const QString& SoundFile)> OnSoundfileChanged;
  // Tells the user why a file cannot be played (each file once); unset:
  // the program's status bar, or the load's warning list while a project
  // loads.
  std::function<void(const QString& Text)> OnTell;

  TBackgroundMusicList* BackgroundMusicList = nullptr;  // not owned
  bool IsRepeat = true;
  std::int32_t SoundLevel = TSoundLevel::Default;
  // The file of the current player (or of the current entry that could not
  // be opened).
  QString SoundPath;

  void Init();
  void Play();
  void Stop();
  void Pause();
  void Reset();
  void Next();
  void Previous();
  void PlayCurrent();
  // The list's current entry differs from the file of the player and is
  // not blank.
  bool IsSoundPathChanged() const;
  void SetSoundLevel(std::int64_t Level);

  TTSSound_Player* Player() const { return FPlayer.get(); }
  bool IsPlaying() const;
  // The current file's position and length; 0 and -1 without a player.
  std::int64_t PositionMs() const;
  std::int64_t DurationMs() const;
  void Seek(std::int64_t PositionMs);

 private:
  void CreatePlayer(const QString& Path);
  void OnPlayerEnded(std::uint64_t Generation, const QString& Error);
  void OnPlayComplete();
  void TellOnce(const QString& Path, const QString& Text);

  std::unique_ptr<TTSSound_Player> FPlayer;
  // Which player an end belongs to.
  std::uint64_t FGeneration = 0;
  QSet<QString> FTold;
};
