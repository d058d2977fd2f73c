/*
 * Runs a floating video window: a TVideoPlayerWidget above a fixed-height control bar built by
 * MakeControlBar. Init stores the path, media type and size, then Play sizes the window to the
 * video plus the bar, and StartPlayback starts the player with options that differ for a file and
 * a stream. A 200 ms timer and the player's Finished signal both call UpdateControls, which sets
 * the play/pause icon, the seek range and position, and the time label from the player's state.
 * Closing stops the timer and the player, then deletes the window.
 */
#include "forms/uPlayVideo_MediaPlayerfrm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QShortcut>
#include <QSignalBlocker>
#include <QStyle>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "views/playback/uSeekSlider.h"
#include "views/playback/uVideoPlayerWidget.h"

TPlayVideo_MediaPlayerForm::TPlayVideo_MediaPlayerForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("视频播放"));
  setObjectName("PlayVideo_MediaPlayerForm");
  resize(772, 563);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  WindowsMediaPlayer1 = new TVideoPlayerWidget(this);
  WindowsMediaPlayer1->setObjectName("WindowsMediaPlayer1");
  layout->addWidget(WindowsMediaPlayer1, 1);
  layout->addWidget(MakeControlBar());

  auto* escape = new QShortcut(QKeySequence(Qt::Key_Escape), this);
  connect(escape, &QShortcut::activated, this, &QWidget::close);
  connect(WindowsMediaPlayer1, &TVideoPlayerWidget::Finished, this, [this] { UpdateControls(); });
  FTicker = new QTimer(this);
  // At 200 ms the time label, shown in whole seconds, trails the player by at most a fifth of a
  // second.
  FTicker->setInterval(200);
  connect(FTicker, &QTimer::timeout, this, [this] { UpdateControls(); });
  FTicker->start();
  UpdateControls();
}

TPlayVideo_MediaPlayerForm::~TPlayVideo_MediaPlayerForm() = default;

QWidget* TPlayVideo_MediaPlayerForm::MakeControlBar() {
  auto* bar = new QWidget(this);
  bar->setObjectName("ControlBar");
  bar->setFixedHeight(csControlsHeight);
  auto* rows = new QVBoxLayout(bar);
  rows->setContentsMargins(6, 2, 6, 4);
  rows->setSpacing(0);

  SeekBar = new TSeekSlider(bar);
  SeekBar->setObjectName("SeekBar");
  SeekBar->setToolTip(QStringLiteral("播放进度"));
  // Steps are in milliseconds, like the range UpdateControls sets: page keys move 5 s, arrow keys
  // 1 s.
  SeekBar->setPageStep(5000);
  SeekBar->setSingleStep(1000);
  connect(SeekBar, &TSeekSlider::SeekRequested, this, [this](int ms) {
    // Refreshing right after the seek shows the new position without waiting for the next tick.
    WindowsMediaPlayer1->Core().Seek(ms);
    UpdateControls();
  });
  rows->addWidget(SeekBar);

  auto* buttons = new QHBoxLayout();
  buttons->setSpacing(6);
  btnPlayPause = new QToolButton(bar);
  btnPlayPause->setObjectName("btnPlayPause");
  btnPlayPause->setAutoRaise(true);
  btnPlayPause->setIconSize(QSize(20, 20));
  connect(btnPlayPause, &QToolButton::clicked, this, [this] { PlayPauseClicked(); });
  buttons->addWidget(btnPlayPause);

  lblTime = new QLabel(bar);
  lblTime->setObjectName("lblTime");
  lblTime->setToolTip(QStringLiteral("已播放时间 / 总时间"));
  buttons->addWidget(lblTime);
  buttons->addStretch(1);

  auto* speaker = new QLabel(bar);
  speaker->setPixmap(style()->standardIcon(QStyle::SP_MediaVolume).pixmap(16, 16));
  speaker->setToolTip(QStringLiteral("音量"));
  buttons->addWidget(speaker);
  VolumeBar = new QSlider(Qt::Horizontal, bar);
  VolumeBar->setObjectName("VolumeBar");
  VolumeBar->setRange(0, 100);
  VolumeBar->setValue(100);
  VolumeBar->setFixedWidth(80);
  VolumeBar->setToolTip(QStringLiteral("音量"));
  connect(VolumeBar, &QSlider::valueChanged, this, [this](int v) { VolumeChanged(v); });
  buttons->addWidget(VolumeBar);

  btnClose = new QToolButton(bar);
  btnClose->setObjectName("btnClose");
  btnClose->setText(QStringLiteral("关闭"));
  btnClose->setToolTip(QStringLiteral("关闭播放窗口 (Esc)"));
  connect(btnClose, &QToolButton::clicked, this, &QWidget::close);
  buttons->addWidget(btnClose);
  rows->addLayout(buttons);
  return bar;
}

void TPlayVideo_MediaPlayerForm::Init(const QString& aVideoPath, int aMediaType, int aVideoWidth,
                                      int aVideoHeight) {
  VideoPath = aVideoPath;
  MediaType = aMediaType;
  VideoWidth = aVideoWidth;
  VideoHeight = aVideoHeight;
  Play();
}

void TPlayVideo_MediaPlayerForm::Play() {
  // Example: a 640 by 480 video gives a 640 by 540 window, the bar taking the last 60 pixels.
  resize(VideoWidth, VideoHeight + csControlsHeight);
  StartPlayback();
}

void TPlayVideo_MediaPlayerForm::StartPlayback() {
  TAvPlayerCore::TOptions options;
  if (MediaType != 0) {
    // The live stream is watched, not listened to: the microphone's sound
    // is playing in the room already.
    options.Mute = true;
    options.Volume = 0;
    options.BufferingTimeMs = 12000;
    // The blocker keeps VolumeChanged from running, so moving the slider to 0 calls neither
    // SetVolume nor SetMute.
    const QSignalBlocker quiet(VolumeBar);
    VolumeBar->setValue(0);
  } else {
    options.Volume = VolumeBar->value();
  }
  WindowsMediaPlayer1->Play(VideoPath, options);
  UpdateControls();
}

void TPlayVideo_MediaPlayerForm::PlayPauseClicked() {
  TAvPlayerCore& core = WindowsMediaPlayer1->Core();
  if (!core.IsPlaying())
    StartPlayback();  // played to its end (or failed): from the start again
  else if (core.IsPaused())
    core.Resume();
  else
    core.Pause();
  UpdateControls();
}

void TPlayVideo_MediaPlayerForm::VolumeChanged(int Volume) {
  TAvPlayerCore& core = WindowsMediaPlayer1->Core();
  core.SetVolume(Volume);
  // Raising the volume above 0 lifts the mute a stream starts with; moving down to 0 leaves the
  // mute state as it is.
  if (Volume > 0 && core.IsMuted()) core.SetMute(false);
}

QString TPlayVideo_MediaPlayerForm::TimeText(std::int64_t Ms) {
  // Negative positions count as 0. Example: 125400 ms is 125 s, shown as "02:05"; 3600000 ms shows
  // as "60:00".
  const std::int64_t seconds = std::max<std::int64_t>(Ms, 0) / 1000;
  return QStringLiteral("%1:%2")
      .arg(seconds / 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'));
}

void TPlayVideo_MediaPlayerForm::UpdateControls() {
  const TAvPlayerCore& core = WindowsMediaPlayer1->Core();
  // Paused and stopped both count as not running, so the button then offers play.
  const bool running = core.IsPlaying() && !core.IsPaused();
  btnPlayPause->setIcon(
      style()->standardIcon(running ? QStyle::SP_MediaPause : QStyle::SP_MediaPlay));
  btnPlayPause->setToolTip(running ? QStringLiteral("暂停") : QStringLiteral("播放"));

  const std::int64_t duration = core.DurationMs();
  const bool live = MediaType != 0;
  const bool seekable = !live && core.IsPlaying() && core.IsSeekable() && duration > 0;
  SeekBar->setEnabled(seekable);
  SeekBar->setToolTip(live ? QStringLiteral("直播不能调整播放进度") : QStringLiteral("播放进度"));
  // While the user drags, range and value are left alone so the tick does not pull the handle
  // back; the blocker keeps these updates from emitting the slider's signals.
  if (!SeekBar->isSliderDown()) {
    const QSignalBlocker quiet(SeekBar);
    SeekBar->setRange(0, static_cast<int>(std::max<std::int64_t>(duration, 0)));
    SeekBar->setValue(static_cast<int>(core.PositionMs()));
  }
  // During a drag the label shows the handle's position, the time the seek will go to.
  const std::int64_t shown =
      SeekBar->isSliderDown() ? SeekBar->sliderPosition() : core.PositionMs();
  lblTime->setText(TimeText(shown) + QStringLiteral(" / ") +
                   (live ? QStringLiteral("直播") : TimeText(std::max<std::int64_t>(duration, 0))));
}

void TPlayVideo_MediaPlayerForm::closeEvent(QCloseEvent* event) {
  // The wait cursor, shown while the player stops, is set only when the application object is a
  // QGuiApplication, since override cursors need one.
  const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  FTicker->stop();
  WindowsMediaPlayer1->Stop();
  if (cursor) QGuiApplication::restoreOverrideCursor();
  event->accept();
  // The window frees itself after the close event returns, so it is not reused once closed.
  deleteLater();
}
