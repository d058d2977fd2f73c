#pragma once

#include <QObject>
#include <QStringList>
#include <cstdint>
#include <memory>

#include "entity/designed/uDesignedMedia.h"

class TBackgroundMusicList;
class TMediaObject_BackgroundMusic;
class TTSSound;

// The page's background music as it plays: no control on the design panel,
// only the player control (TTSSound) and the action panel it is worked
// with. A QObject so that the action panel can hold it by a guarded pointer.
//
// The action panel is told through its invokable operations
// SetSoundFileText(int, QString), SetSoundLevel(int) and UpdateSoundFile().
class TDesignedMedia_BackgroundMusic : public QObject, public TDesignedMedia {
 public:
  explicit TDesignedMedia_BackgroundMusic(TMediaObject_BackgroundMusic* aMediaObject);
  ~TDesignedMedia_BackgroundMusic() override;

  TMediaObject_BackgroundMusic* const Model;
  TBackgroundMusicList* BackgroundMusicList;  // the model's, not owned
  TTSSound* TSSound() const { return FTSSound.get(); }

  // Plays when no show is playing; during a show only where the page may
  // play (no other page's view locked) and the music plays by itself.
  std::int32_t Play() override;
  // Plays whatever the show does (the action panel, F5).
  std::int32_t Play_Direct();
  std::int32_t Pause() override;
  std::int32_t Stop() override;
  std::int32_t Reset() override;
  std::int32_t Next();
  std::int32_t Previous();
  std::int32_t PlayCurrent();
  void SetSoundLevel(std::int64_t Level);
  // The chosen files become the list (the "背景音乐" command, when the list
  // is empty).
  void LoadSoundFiles(const QStringList& Files);
  void RefreshMedia() override { ShowSound(); }
  void ShowSound();

  void CreateMediaActPanel(const TMediaActPanelRegistry& Registry, QWidget* pnlMediaAct) override;
  void FreeMediaActPanel() override;

 private:
  bool CanPlayPageMedia() const;
  bool IsShowPlaying() const;
  void OnSoundofileChanged(const QString& SoundFile);
  void TellPanel(const char* Method, int Index, const QString& File);
  void UpdatePanelFiles();

  std::unique_ptr<TTSSound> FTSSound;
};
