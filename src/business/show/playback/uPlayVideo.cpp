#include "business/show/playback/uPlayVideo.h"

#include <QFileInfo>

#include "common/params/uSystemParameter.h"
#include "forms/uPlayVideo_MediaPlayerfrm.h"
#include "platform/av/uAvPlayerCore.h"

QPointer<TPlayVideo_MediaPlayerForm> TPlayVideo::PlayVideo_MediaPlayerForm;

TPlayVideo::TPlayVideo(TSystemParameter& aSettings, THooks aHooks)
    : FSettings(aSettings), FHooks(std::move(aHooks)) {}

TPlayVideo::~TPlayVideo() = default;

void TPlayVideo::CloseWindow() {
  if (!PlayVideo_MediaPlayerForm) return;
  TPlayVideo_MediaPlayerForm* form = PlayVideo_MediaPlayerForm;
  PlayVideo_MediaPlayerForm = nullptr;
  form->close();
  delete form;
}

void TPlayVideo::Open(const QString& Path, int MediaType) {
  auto* form = new TPlayVideo_MediaPlayerForm();
  form->setAttribute(Qt::WA_DeleteOnClose);
  PlayVideo_MediaPlayerForm = form;
  form->show();
  form->Init(Path, MediaType, FSettings.VideoWidth, FSettings.VideoHeight);
}

void TPlayVideo::Play() {
  CloseWindow();
  const TPlayState state = FHooks.PlayState ? FHooks.PlayState() : TPlayState::Stopped;
  if (state != TPlayState::Stopped) {
    const QString address = TAvPlayerCore::PlayableUrl(FSettings.OnlinePlayAdress);
    Open(address, 1);
    if (FHooks.OutPutStatusBarDelay)
      FHooks.OutPutStatusBarDelay(0, QStringLiteral("正在播放视频:") + FSettings.OnlinePlayAdress,
                                  4000);
    return;
  }
  if (QFileInfo::exists(FSettings.VideoFile)) {
    Open(FSettings.VideoFile, 0);
    if (FHooks.OutPutStatusBarDelay)
      FHooks.OutPutStatusBarDelay(0, QStringLiteral("正在播放视频:") + FSettings.VideoFile, 4000);
    return;
  }
  if (FHooks.ShowHint) FHooks.ShowHint(QString::fromUtf8(csNoVideo));
}

void TPlayVideo::PlayFile(const QString& VideoFile) {
  CloseWindow();
  if (QFileInfo::exists(VideoFile))
    Open(VideoFile, 0);
  else if (FHooks.ShowHint)
    FHooks.ShowHint(QString::fromUtf8(csNoVideo));
}
