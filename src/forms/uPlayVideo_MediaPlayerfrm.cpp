#include "forms/uPlayVideo_MediaPlayerfrm.h"

#include <QCloseEvent>
#include <QGuiApplication>
#include <QVBoxLayout>

#include "views/playback/uVideoPlayerWidget.h"

TPlayVideo_MediaPlayerForm::TPlayVideo_MediaPlayerForm(QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::WindowStaysOnTopHint) {
  setWindowTitle(QStringLiteral("视频播放"));
  setObjectName("PlayVideo_MediaPlayerForm");
  resize(772, 563);
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  WindowsMediaPlayer1 = new TVideoPlayerWidget(this);
  WindowsMediaPlayer1->setObjectName("WindowsMediaPlayer1");
  layout->addWidget(WindowsMediaPlayer1);
}

TPlayVideo_MediaPlayerForm::~TPlayVideo_MediaPlayerForm() = default;

void TPlayVideo_MediaPlayerForm::Init(const QString& aVideoPath, int aMediaType, int aVideoWidth,
                                      int aVideoHeight) {
  VideoPath = aVideoPath;
  MediaType = aMediaType;
  VideoWidth = aVideoWidth;
  VideoHeight = aVideoHeight;
  Play();
}

void TPlayVideo_MediaPlayerForm::Play() {
  TAvPlayerCore::TOptions options;
  if (MediaType != 0) {
    options.Mute = true;
    options.Volume = 0;
    options.BufferingTimeMs = 12000;
  }
  resize(VideoWidth, VideoHeight + csControlsHeight);
  WindowsMediaPlayer1->Play(VideoPath, options);
}

void TPlayVideo_MediaPlayerForm::closeEvent(QCloseEvent* event) {
  const bool cursor = qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
  if (cursor) QGuiApplication::setOverrideCursor(Qt::WaitCursor);
  WindowsMediaPlayer1->Stop();
  if (cursor) QGuiApplication::restoreOverrideCursor();
  event->accept();
  deleteLater();
}
