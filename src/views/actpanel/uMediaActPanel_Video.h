#pragma once

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QSlider>
#include <QTimer>

#include "views/actpanel/uMediaActPanel.h"

class TDesignedMedia_Video;

// The file box of the video panel: its list is filled as it opens.
class TVideoFileBox : public QComboBox {
  Q_OBJECT
 public:
  using QComboBox::QComboBox;
  void showPopup() override;

 signals:
  void AboutToShowPopup();
};

// The video's action panel: play, stop, previous and next, the list's
// entries in a drop-down box (choosing one plays it), the position bar and
// the volume. It holds its media by a QPointer and only ever asks it for
// what it knows at once: no button waits for a player.
class TMediaActPanel_Video : public TMediaActPanel {
  Q_OBJECT
 public:
  // How often the position bar follows the playback.
  static constexpr int TrackIntervalMs = 500;

  explicit TMediaActPanel_Video(QWidget* Parent = nullptr);
  ~TMediaActPanel_Video() override;

  void SetDesignedMedia(TDesignedMedia* ADesignedMedia) override;
  TDesignedMedia_Video* DesignedMedia() const;

  // Entry Index + 1, ")", two blanks and the file's name (a file) or the
  // whole address (a network entry); empty for any other kind.
  static QString VideoFileText(int Index, const QString& VideoFile, int MediaType);

  // Called by the media (by name).
  Q_INVOKABLE void SetVideoFileText(int Index, const QString& VideoFile, int MediaType);
  Q_INVOKABLE void SetSoundLevel(int SoundLevel);
  Q_INVOKABLE void ShowTrackBar();
  Q_INVOKABLE void UpdateVideoFile();

  QPushButton* btnPlay = nullptr;
  QPushButton* btnStop = nullptr;
  QPushButton* btnPrevious = nullptr;
  QPushButton* btnNext = nullptr;
  TVideoFileBox* cbVideoFile = nullptr;
  QSlider* TeTrackBar = nullptr;
  QLabel* lbSound = nullptr;
  QSlider* tbSound = nullptr;

 protected:
  void ParentResized(const QSize& Size) override;

 private:
  // Runs Action with Button disabled, enabling it again whatever happens.
  void Act(QPushButton* Button, const std::function<void(TDesignedMedia_Video&)>& Action);
  void OnVideoFileChosen(int Index);
  void OnTrackTimer();
  void OnTrackReleased();

  QPointer<TDesignedMedia_Video> FDesignedMedia;
  QTimer FTrackTimer;
};
