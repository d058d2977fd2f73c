#include "business/show/playback/uPlayVideo.h"

#include <QFileInfo>

#include "common/params/uSystemParameter.h"
#include "platform/av/uAvPlayerCore.h"

TPlayVideo::TPlayVideo(TSystemParameter& aSettings, THooks aHooks)
    : FSettings(aSettings), FHooks(std::move(aHooks)) {}

TPlayVideo::~TPlayVideo() = default;

QString TPlayVideo::LiveAddress(int Port) {
  // This computer watches its own show over the loopback: the published
  // address is the one for others, and from inside a network the public
  // address often does not lead back here.
  return QStringLiteral("mmsh://127.0.0.1:%1/").arg(Port);
}

void TPlayVideo::Open(const QString& Path, int MediaType) {
  if (FHooks.OpenPlayer)
    FHooks.OpenPlayer(Path, MediaType, FSettings.VideoWidth, FSettings.VideoHeight);
}

void TPlayVideo::Play() {
  if (FHooks.ClosePlayer) FHooks.ClosePlayer();
  const auto hint = [this](const char* Text) {
    if (FHooks.ShowHint) FHooks.ShowHint(QString::fromUtf8(Text));
  };
  const auto status = [this](const QString& What) {
    if (FHooks.OutPutStatusBarDelay)
      FHooks.OutPutStatusBarDelay(0, QStringLiteral("正在播放视频:") + What, 4000);
  };
  const TPlayState state = FHooks.PlayState ? FHooks.PlayState() : TPlayState::Stopped;
  if (state != TPlayState::Stopped) {
    if (FHooks.IsStopping && FHooks.IsStopping()) return hint(csStopping);
    const int port = FHooks.LivePort ? FHooks.LivePort() : 0;
    // Without a live stream there is nothing to watch yet: the recording's
    // file is unfinished and no player can open it.
    if (port <= 0) return hint(csRecordingOnly);
    const QString address = LiveAddress(port);
    Open(TAvPlayerCore::PlayableUrl(address), 1);
    return status(address);
  }
  if (QFileInfo(FSettings.VideoFile).isFile()) {
    Open(FSettings.VideoFile, 0);
    return status(FSettings.VideoFile);
  }
  hint(csNoVideo);
}

void TPlayVideo::PlayFile(const QString& VideoFile) {
  if (FHooks.ClosePlayer) FHooks.ClosePlayer();
  if (QFileInfo(VideoFile).isFile())
    Open(VideoFile, 0);
  else if (FHooks.ShowHint)
    FHooks.ShowHint(QString::fromUtf8(csNoVideo));
}
