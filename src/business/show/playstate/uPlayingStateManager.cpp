#include "business/show/playstate/uPlayingStateManager.h"

#include <QFileInfo>

#include "business/show/playstate/uPlayingStateWork.h"
#include "common/components/threads/uMainThread.h"
#include "common/components/threads/uTimeThread.h"
#include "platform/av/uRecordingFile.h"

TPlayingStateManager::TPlayingStateManager()
    : FTimeThread(std::make_unique<TTimeThread>(this, csTimeCyc)) {
  FTimeThread->SetThread(std::make_unique<TPlayingStateWork>(*this));
}

TPlayingStateManager::~TPlayingStateManager() {
  // The thread goes first: it reads FAlive when it queues a text.
  FTimeThread.reset();
  FAlive.reset();
}

void TPlayingStateManager::SetVideoFile(const QString& aVideoFile) {
  std::lock_guard lock(FMutex);
  FVideoFile = aVideoFile;
}

QString TPlayingStateManager::VideoFile() const {
  std::lock_guard lock(FMutex);
  return FVideoFile;
}

void TPlayingStateManager::Start() {
  Output(QStringLiteral("OM"));
  FTimeThread->StartThread();
}

void TPlayingStateManager::Pause() {
  FTimeThread->PauseThread();
  ShowVideoInfo(true);
}

QString TPlayingStateManager::FormatVideoSize(std::int64_t aBytes) {
  // Hundredths of a megabyte, truncated; integers keep 12.34 from becoming
  // 12.33 through binary rounding.
  const std::int64_t hundredths = aBytes < 0 ? 0 : aBytes * 100 / (1024 * 1024);
  if (hundredths == 0) return QStringLiteral("OM");
  QString text = QString::number(hundredths / 100);
  const std::int64_t fraction = hundredths % 100;
  if (fraction % 10)
    text += QStringLiteral(".%1").arg(fraction, 2, 10, QLatin1Char('0'));
  else if (fraction)
    text += QStringLiteral(".%1").arg(fraction / 10);
  return text + QLatin1Char('M');
}

QString TPlayingStateManager::GetVideoSize() const {
  // While it is recorded, the file grows under its temporary name.
  const QString file = VideoFile();
  const QFileInfo growing(TRecordingFile::TemporaryNameFor(file));
  const QFileInfo info = growing.exists() ? growing : QFileInfo(file);
  return FormatVideoSize(info.exists() ? info.size() : 0);
}

QString TPlayingStateManager::GetConnectedClients() const {
  const int count = ConnectedClientsOf ? ConnectedClientsOf() : -1;
  return count < 0 ? QString() : QString::number(count);
}

QString TPlayingStateManager::VideoInfoText(bool IsPause) const {
  if (IsPause) return GetVideoSize();
  // A pushed show's viewers are the streaming server's: its state tells
  // more than the count of the built-in server.
  if (const QString push = PushStatusOf ? PushStatusOf() : QString(); !push.isEmpty())
    return GetVideoSize() + QStringLiteral("  ") + push;
  return GetVideoSize() + QStringLiteral("  连接数:") + GetConnectedClients();
}

void TPlayingStateManager::ShowVideoInfo(bool IsPause) {
  Output(VideoInfoText(IsPause));
}

void TPlayingStateManager::Output(const QString& Text) {
  if (!OutPutStatusBar) return;
  if (TMainThread::IsMainThread()) {
    OutPutStatusBar(1, Text);
    return;
  }
  std::weak_ptr<int> alive = FAlive;
  TMainThread::Queue([this, alive, Text] {
    if (alive.lock()) OutPutStatusBar(1, Text);
  });
}
