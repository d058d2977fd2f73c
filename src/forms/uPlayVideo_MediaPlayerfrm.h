#pragma once

#include <QString>
#include <QWidget>

class TVideoPlayerWidget;

// The floating "视频播放" window: plays a recording or the live stream,
// always on top, not modal.
class TPlayVideo_MediaPlayerForm : public QWidget {
  Q_OBJECT

 public:
  // Room below the picture that the player's own controls once took.
  static constexpr int csControlsHeight = 60;

  explicit TPlayVideo_MediaPlayerForm(QWidget* parent = nullptr);
  ~TPlayVideo_MediaPlayerForm() override;

  // Stores the values and starts playing. aMediaType 0: a file, else a
  // network stream (played silently with a long buffering time).
  void Init(const QString& aVideoPath, int aMediaType, int aVideoWidth, int aVideoHeight);
  void Play();

  TVideoPlayerWidget* WindowsMediaPlayer1 = nullptr;
  int VideoWidth = 0;
  int VideoHeight = 0;
  QString VideoPath;
  int MediaType = 0;

 protected:
  void closeEvent(QCloseEvent* event) override;
};
