#include "business/show/playback/uPlayVideo.h"

#include <QFileInfo>

#include "common/params/uSystemParameter.h"
#include "platform/av/uAvPlayerCore.h"

TPlayVideo::TPlayVideo(TSystemParameter& aSettings, THooks aHooks)
    : FSettings(aSettings), FHooks(std::move(aHooks)) {}

TPlayVideo::~TPlayVideo() = default;

void TPlayVideo::Open(const QString& Path, int MediaType) {
  if (FHooks.OpenPlayer)
    FHooks.OpenPlayer(Path, MediaType, FSettings.VideoWidth, FSettings.VideoHeight);
}

void TPlayVideo::Play() {
  if (FHooks.ClosePlayer) FHooks.ClosePlayer();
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
  if (FHooks.ClosePlayer) FHooks.ClosePlayer();
  if (QFileInfo::exists(VideoFile))
    Open(VideoFile, 0);
  else if (FHooks.ShowHint)
    FHooks.ShowHint(QString::fromUtf8(csNoVideo));
}
