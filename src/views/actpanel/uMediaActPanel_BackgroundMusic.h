#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>
#include <functional>

#include "entity/media/backgroundmusic/uDesignedMedia_BackgroundMusic.h"
#include "views/actpanel/uMediaActPanel.h"

// The background music's action panel: play (F5) and stop (F6), previous
// and next, the file box that picks the entry to play, the position bar
// and the volume bar. It holds its music by a guarded pointer and only
// asks it for what it has now; it never waits for the player.
class TMediaActPanel_BackgroundMusic : public TMediaActPanel {
  Q_OBJECT
 public:
  explicit TMediaActPanel_BackgroundMusic(QWidget* Parent = nullptr);

  void SetDesignedMedia(TDesignedMedia* ADesignedMedia) override;
  TDesignedMedia_BackgroundMusic* DesignedMedia() const { return FDesignedMedia.data(); }

  // "N)  name" for the entry Index.
  static QString EntryText(int Index, const QString& SoundFile);

  // Called by the music: the file of entry Index became current.
  Q_INVOKABLE void SetSoundFileText(int Index, const QString& SoundFile);
  Q_INVOKABLE void SetSoundLevel(int SoundLevel);
  // The list changed: the box is filled again.
  Q_INVOKABLE void UpdateSoundFile();

  QPushButton* btnPlay = nullptr;
  QPushButton* btnStop = nullptr;
  QPushButton* btnPrevious = nullptr;
  QPushButton* btnNext = nullptr;
  QSlider* TeTrackBar = nullptr;
  QLabel* Label1 = nullptr;
  QComboBox* cbxSoundFile = nullptr;
  QLabel* lbSound = nullptr;
  QSlider* tbSoundLevel = nullptr;

 private:
  // Runs Action with Button disabled meanwhile (enabled again whatever
  // happens).
  void Act(QPushButton* Button, const std::function<void()>& Action);
  void FillSoundFiles();
  void OnSoundFileChosen(int Row);
  void ShowPosition();

  QPointer<TDesignedMedia_BackgroundMusic> FDesignedMedia;
  QTimer* FPositionTimer = nullptr;
  bool FFilling = false;
};
