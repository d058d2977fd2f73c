#pragma once

#include <QString>
#include <QWidget>
#include <cstdint>

class QLabel;
class QSlider;
class QTimer;
class QToolButton;
class TSeekSlider;
class TVideoPlayerWidget;

// The floating "视频播放" window: plays a recording or the live stream,
// always on top, not modal. Below the picture a control bar: play/pause,
// the position with its time, the volume and 关闭; Esc closes too.
class TPlayVideo_MediaPlayerForm : public QWidget {
  Q_OBJECT

 public:
  // Room below the picture for the player's controls.
  static constexpr int csControlsHeight = 60;

  explicit TPlayVideo_MediaPlayerForm(QWidget* parent = nullptr);
  ~TPlayVideo_MediaPlayerForm() override;

  // Stores the values and starts playing. aMediaType 0: a file, else a
  // network stream (played silently with a long buffering time, no seeking).
  void Init(const QString& aVideoPath, int aMediaType, int aVideoWidth, int aVideoHeight);
  void Play();

  // "mm:ss" of a position in milliseconds (minutes go on past 59).
  static QString TimeText(std::int64_t Ms);

  TVideoPlayerWidget* WindowsMediaPlayer1 = nullptr;
  QToolButton* btnPlayPause = nullptr;
  TSeekSlider* SeekBar = nullptr;
  QLabel* lblTime = nullptr;
  QSlider* VolumeBar = nullptr;
  QToolButton* btnClose = nullptr;
  int VideoWidth = 0;
  int VideoHeight = 0;
  QString VideoPath;
  int MediaType = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* MakeControlBar();
  // Plays VideoPath from its start, leaving the window's size alone.
  void StartPlayback();
  void PlayPauseClicked();
  void VolumeChanged(int Volume);
  // Brings the bar, the time and the button in line with the player.
  void UpdateControls();

  QTimer* FTicker = nullptr;
};
