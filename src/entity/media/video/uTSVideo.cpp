/*
 * Plays a video list one entry at a time and keeps the latest picture for readers on any thread.
 * CreatePlayer classifies the current entry as None, Playable, Still or Failed. StartEntry acts on
 * that class, and PlaybackComplete moves to the next entry or stops. FGeneration rises with every
 * new player and every open, so callbacks from a replaced player or an earlier open are dropped.
 * One single-shot timer holds at most one pending action. Pictures arrive through Deliver, are
 * scaled to the display size under FPictureLock, and are announced by one queued notice however
 * many arrive before it runs.
 */
#include "entity/media/video/uTSVideo.h"

#include <QFileInfo>
#include <QImageReader>
#include <QMetaObject>
#include <algorithm>

#include "common/components/drawing/uDrawGraphEx.h"
#include "common/components/drawing/uPictureFailureReport.h"
#include "common/components/uStringEx.h"
#include "entity/media/video/uTSVideo_Player.h"
#include "entity/media/video/uVideoAddress.h"
#include "entity/media/video/uVideoFilesList.h"
#include "platform/av/uAvFirstPicture.h"
#include "platform/av/uImageScaler.h"

namespace {

using TClock = std::chrono::steady_clock;

QString Shown(const QString& Path) {
  return TStringEx::Printable(Path);
}

}  // namespace

QString TTSVideo::UnsupportedFormatText() {
  return QStringLiteral("视频格式不支持,需安装兼容的视频编码包!");
}

TTSVideo::TTSVideo(TVideoFilesList* aVideoFilesList) : VideoFilesList(aVideoFilesList) {
  FTimer.setSingleShot(true);
  // The action is moved out before it runs, because it may call After and set a new action, which
  // clearing afterwards would erase.
  connect(&FTimer, &QTimer::timeout, this, [this] {
    std::function<void()> action = std::move(FTimerAction);
    FTimerAction = nullptr;
    if (action && !FSafeStopping) action();
  });
}

TTSVideo::~TTSVideo() {
  // Set first, so a timer or queued call that arrives during teardown does nothing.
  FSafeStopping = true;
  FTimer.stop();
  // Retired here; the retirement (destroyed first among the members) waits
  // for it before anything its callbacks reach goes.
  FPlayer.reset();
}

// ---- the list's current entry ----------------------------------------------

void TTSVideo::Tell(const QString& Text) {
  // FLastReport changes on every call, even when the message itself is not repeated.
  FLastReport = Text;
  // Each entry's trouble once: a list plays round and round.
  if (FTold.contains(Text)) return;
  FTold.insert(Text);
  TPictureFailureReport::Tell(Text);
}

void TTSVideo::CreatePlayer(const QString& Path, int MediaType) {
  // Cancels any pending action of the previous entry, so it cannot act on the new one.
  CancelTimers();
  // The player of the entry before never plays on under the new name,
  // whatever becomes of this one.
  FPlayer.reset();
  // Later Deliver and OnPlayerEnd calls from the old player carry the old generation and are
  // dropped.
  ++FGeneration;
  FHasPicture = false;
  FVideoPath = Path;
  FMediaType = MediaType;
  FEntry = TEntry::None;
  FLastReport.clear();
  // Called before the player is built, so the panel shows the new name even when the entry fails.
  if (OnVideofileChanged) OnVideofileChanged(Path);
  if (MediaType != 0)
    CreateNetPlayer(Path.trimmed());
  else
    CreateFilePlayer(Path.trimmed());
  NotifyPicture();
  if (OnPlayStateChanged) OnPlayStateChanged();
}

void TTSVideo::CreateNetPlayer(const QString& Address) {
  // The address shows until the stream brings pictures.
  SetPicture(QImage());
  // An empty address creates no player and leaves the entry None.
  if (Address.isEmpty()) return;
  if (const QString refusal = TVideoAddress::Refusal(Address); !refusal.isEmpty()) {
    Tell(refusal);
    FEntry = TEntry::Failed;
    return;
  }
  FPlayer =
      std::make_unique<TTSVideo_Player>(TTSVideo_Player::TKind::Network, Address, FRetirement);
  FEntry = TEntry::Playable;
}

void TTSVideo::CreateFilePlayer(const QString& Path) {
  if (Path.isEmpty()) {
    SetPicture(QImage());
    return;
  }
  const QFileInfo info(Path);
  QString trouble;
  // Existence is checked before readability, so a missing file gets its own message.
  if (!info.exists())
    trouble = QStringLiteral("视频文件不存在: %1").arg(Shown(Path));
  else if (!info.isFile() || !info.isReadable())
    trouble = QStringLiteral("视频文件无法读取: %1").arg(Shown(Path));
  if (!trouble.isEmpty()) {
    SetPicture(QImage());
    Tell(trouble);
    FEntry = TEntry::Failed;
    return;
  }
  if (TVideoAddress::IsStillPicture(Path)) {
    QImageReader reader(info.absoluteFilePath());
    // The allocation limit caps how large a still picture may be decoded.
    reader.setAllocationLimit(TDrawGraphEx::PictureAllocationLimitMB);
    const QImage still = reader.read();
    SetPicture(still);
    if (still.isNull()) {
      Tell(QStringLiteral("图片无法读取: %1 (%2)").arg(Shown(Path), reader.errorString()));
      FEntry = TEntry::Failed;
    } else {
      FEntry = TEntry::Still;
    }
    return;
  }
  if (FState != TState::Playing) {
    // Not playing: the first picture stands for the video (and a file
    // FFmpeg cannot read is told now). A playing list keeps the picture
    // before until the new one comes, so a recording shows no gap.
    const TAvFirstPicture::TResult first = TAvFirstPicture::Grab(
        info.absoluteFilePath(), std::chrono::milliseconds(FirstPictureTimeoutMs));
    SetPicture(first.Picture);
    if (!first.IsOk()) {
      Tell(UnsupportedFormatText() + QStringLiteral(" (%1)").arg(Shown(Path)));
      FEntry = TEntry::Failed;
      return;
    }
  }
  FPlayer = std::make_unique<TTSVideo_Player>(TTSVideo_Player::TKind::File, info.absoluteFilePath(),
                                              FRetirement);
  FEntry = TEntry::Playable;
}

void TTSVideo::Init() {
  QString path;
  int type = 0;
  {
    auto lock = VideoFilesList->Lock();
    // Without a current item the path is empty and the type 0, so CreatePlayer leaves the entry
    // None.
    if (const TVideoFilesListItem* item = VideoFilesList->GetCurrentItem()) {
      path = item->VideoPath;
      type = item->MediaType;
    }
  }
  CreatePlayer(path, type);
}

bool TTSVideo::IsVideoPathChanged() const {
  QString path;
  int type = 0;
  {
    auto lock = VideoFilesList->Lock();
    if (const TVideoFilesListItem* item = VideoFilesList->GetCurrentItem()) {
      path = item->VideoPath;
      type = item->MediaType;
    }
  }
  // Comparison is trimmed and ignores case. Example: " C:\a.mp4" and "c:\A.MP4" are the same
  // entry, while a different MediaType counts as a change.
  return path.trimmed().toUpper() != FVideoPath.trimmed().toUpper() || type != FMediaType;
}

// ---- playing -----------------------------------------------------------------

void TTSVideo::SetState(TState State) {
  if (FState == State) return;
  FState = State;
  if (OnPlayStateChanged) OnPlayStateChanged();
}

void TTSVideo::After(int Ms, std::function<void()> Action) {
  FTimerAction = std::move(Action);
  // A negative delay becomes 0, which fires on the next event-loop turn. Starting again replaces
  // any pending action.
  FTimer.start(std::max(Ms, 0));
}

void TTSVideo::CancelTimers() {
  FTimer.stop();
  FTimerAction = nullptr;
}

void TTSVideo::Play() {
  if (FSafeStopping || FState == TState::Playing) return;
  const bool resume = FState == TState::Paused;
  // Playing is set before Init, so CreateFilePlayer skips the first-picture grab and keeps the
  // picture already shown.
  SetState(TState::Playing);
  // A resume keeps a Failed entry, and StartEntry then schedules the advance. A fresh play looks
  // at it again.
  if (FEntry == TEntry::None || IsVideoPathChanged()) {
    Init();
  } else if (!resume && FEntry == TEntry::Failed) {
    // A file may have come back since: look again.
    Init();
  }
  FFailuresInRow = 0;
  StartEntry(false);
}

void TTSVideo::StartEntry(bool Automatic) {
  if (FState != TState::Playing || FSafeStopping) return;
  switch (FEntry) {
    case TEntry::None:
      break;
    case TEntry::Playable: {
      // A paused player resumes where it was instead of opening again.
      if (FPlayer->IsRunning()) {
        FPlayer->Resume();
        break;
      }
      int wait = 0;
      if (Automatic && FEverOpened) {
        const auto since =
            std::chrono::duration_cast<std::chrono::milliseconds>(TClock::now() - FLastOpen)
                .count();
        // Only automatic advances are spaced out. An open 300 ms ago waits MinOpenIntervalMs minus
        // 300 ms, and once the interval has passed there is no wait.
        wait = static_cast<int>(std::max<std::int64_t>(0, MinOpenIntervalMs - since));
      }
      if (wait > 0)
        After(wait, [this] { OpenNow(); });
      else
        OpenNow();
      break;
    }
    case TEntry::Still: {
      int count = 0;
      {
        auto lock = VideoFilesList->Lock();
        count = VideoFilesList->Count();
      }
      FFailuresInRow = 0;
      // A lone still stays; in a list it stands for a while.
      if (count > 1) After(StillMs, [this] { PlaybackComplete(); });
      break;
    }
    case TEntry::Failed:
      // PlaybackComplete stops advancing once this reaches the list's count. Example: three
      // entries that all fail stop after the third failure.
      ++FFailuresInRow;
      After(MinOpenIntervalMs, [this] { PlaybackComplete(); });
      break;
  }
}

void TTSVideo::OpenNow() {
  // The timer can fire after a stop or after the player is gone.
  if (!FPlayer || FState != TState::Playing) return;
  FLastOpen = TClock::now();
  FEverOpened = true;
  ++FOpenCount;
  FHasPicture = false;
  // A new generation per open also drops late pictures and ends from an earlier open of the same
  // player.
  const unsigned generation = ++FGeneration;
  FPlayer->Play(
      FSoundLevel, [this, generation](const QImage& Picture) { Deliver(generation, Picture); },
      [this, generation](const QString& Error) {
        // The end report is posted to this object's thread, where OnPlayerEnd changes the state.
        QMetaObject::invokeMethod(
            this, [this, generation, Error] { OnPlayerEnd(generation, Error); },
            Qt::QueuedConnection);
      });
}

void TTSVideo::OnPlayerEnd(unsigned Generation, const QString& Error) {
  // Reports from a replaced player or an earlier open, and any report during teardown, are
  // ignored.
  if (Generation != FGeneration || FSafeStopping) return;
  if (OnPlayStateChanged) OnPlayStateChanged();
  if (!Error.isEmpty()) {
    if (FMediaType != 0) {
      // A stream that does not open now may open later.
      Tell(QStringLiteral("无法打开网络视频: %1 (%2 秒后重试)")
               .arg(Shown(FVideoPath))
               .arg(NetRetryMs / 1000));
      // A network entry retries itself after NetRetryMs instead of moving on, and only while
      // playing.
      if (FState == TState::Playing) After(NetRetryMs, [this] { OpenNow(); });
      return;
    }
    // A file that errs before its first picture becomes Failed, and StartEntry schedules the
    // advance. An error after pictures counts as a normal end.
    if (!FHasPicture) {
      Tell(UnsupportedFormatText() + QStringLiteral(" (%1)").arg(Shown(FVideoPath)));
      FPlayer.reset();
      FEntry = TEntry::Failed;
      SetPicture(QImage());
      StartEntry(true);
      return;
    }
  }
  FFailuresInRow = 0;
  PlaybackComplete();
}

void TTSVideo::PlaybackComplete() {
  if (FState != TState::Playing || FSafeStopping) return;
  int count = 0;
  bool last = true;
  QString path;
  int type = 0;
  {
    auto lock = VideoFilesList->Lock();
    count = VideoFilesList->Count();
    last = VideoFilesList->IsLast();
    // Example: with IsRepeat off at the last entry, advance is false and playback stops. With no
    // entries at all it is false too.
    const bool advance = count > 0 && (IsRepeat || !last) && FFailuresInRow < count;
    if (advance) {
      VideoFilesList->Next();
      if (const TVideoFilesListItem* item = VideoFilesList->GetCurrentItem()) {
        path = item->VideoPath;
        type = item->MediaType;
      }
    } else {
      count = 0;
    }
  }
  if (count == 0) {
    // The end of the list, or nothing in it can play: the last picture stays.
    if (FPlayer) FPlayer->Stop();
    SetState(TState::Stopped);
    return;
  }
  CreatePlayer(path, type);
  // Automatic, so the next open keeps the minimum interval after the previous one.
  StartEntry(true);
}

void TTSVideo::Pause() {
  if (FState != TState::Playing) return;
  CancelTimers();
  if (FPlayer) FPlayer->Pause();
  SetState(TState::Paused);
}

void TTSVideo::Stop() {
  CancelTimers();
  if (FPlayer) FPlayer->Stop();
  SetState(TState::Stopped);
}

void TTSVideo::Reset() {
  Stop();
  {
    auto lock = VideoFilesList->Lock();
    // An empty list stays stopped with its picture untouched.
    if (VideoFilesList->Count() == 0) return;
    VideoFilesList->First();
  }
  Init();
}

void TTSVideo::Step(void (TVideoFilesList::*Move)()) {
  if (FSafeStopping) return;
  CancelTimers();
  if (FPlayer) FPlayer->Stop();
  {
    auto lock = VideoFilesList->Lock();
    // A null Move keeps the current entry, which PlayCurrent uses to start it again.
    if (Move) (VideoFilesList->*Move)();
  }
  // Playing is set before Init so that the previous picture stays until the new entry's pictures
  // come. This runs even from Stopped or Paused.
  SetState(TState::Playing);
  FFailuresInRow = 0;
  Init();
  StartEntry(false);
}

void TTSVideo::Next() {
  Step(&TVideoFilesList::Next);
}

void TTSVideo::Previous() {
  Step(&TVideoFilesList::Previous);
}

void TTSVideo::PlayCurrent() {
  Step(nullptr);
}

void TTSVideo::SafeStop() {
  FSafeStopping = true;
  CancelTimers();
  // Retired players finish in FRetirement, which IsSafeStopped waits for.
  FPlayer.reset();
  // FState is set directly, so no OnPlayStateChanged notice goes out.
  FState = TState::Stopped;
  FSafeStopped = true;
}

bool TTSVideo::IsSafeStopped() const {
  return FSafeStopped.load() && FRetirement.IsIdle();
}

void TTSVideo::SetSoundLevel(int Level) {
  // The clamped level goes to the running player and to every later OpenNow.
  FSoundLevel = TTSVideo_Player::ClampSoundLevel(Level);
  if (FPlayer) FPlayer->SetSoundLevel(FSoundLevel);
}

bool TTSVideo::IfHaveTrackBar() const {
  return FPlayer && FPlayer->IfHaveTrackBar();
}

bool TTSVideo::IfHaveSoundTrackBar() const {
  return FPlayer && FPlayer->IfHaveSoundTrackBar();
}

std::int64_t TTSVideo::PositionMs() const {
  return FPlayer ? FPlayer->PositionMs() : 0;
}

std::int64_t TTSVideo::DurationMs() const {
  // -1 marks no duration known, while the position falls back to 0.
  return FPlayer ? FPlayer->DurationMs() : -1;
}

void TTSVideo::Seek(std::int64_t PositionMs) {
  if (FPlayer) FPlayer->Seek(PositionMs);
}

// ---- the picture ---------------------------------------------------------------

void TTSVideo::Deliver(unsigned Generation, const QImage& Picture) {
  // The atomic load lets this run on the player's thread. Pictures of an older generation are
  // dropped.
  if (Generation != FGeneration.load()) return;
  SetPicture(Picture);
  // exchange lets only the first picture of each open post the state notice that the track bars
  // depend on.
  if (!FHasPicture.exchange(true))
    QMetaObject::invokeMethod(
        this,
        [this, Generation] {
          if (Generation == FGeneration && OnPlayStateChanged) OnPlayStateChanged();
        },
        Qt::QueuedConnection);
  NotifyPicture();
}

QImage TTSVideo::ScaleToDisplay(const QImage& Native, QSize Size) {
  // A null picture, an empty size or a matching size are returned unchanged. If scaling fails, the
  // result is a null picture.
  if (Native.isNull() || Size.isEmpty() || Native.size() == Size) return Native;
  QImage scaled = FPool.Acquire(Size);
  if (!TImageScaler::ScaleInto(Native, scaled, TImageScaler::TQuality::Bilinear)) return {};
  return scaled;
}

void TTSVideo::SetPicture(const QImage& Native) {
  QSize size;
  {
    std::lock_guard lock(FPictureLock);
    size = FDisplaySize;
  }
  // Scaling runs outside the lock, so DrawBMP readers are not held up while it works.
  QImage scaled = ScaleToDisplay(Native, size);
  std::lock_guard lock(FPictureLock);
  FNative = Native;
  FDrawBMP = std::move(scaled);
}

void TTSVideo::SetDisplaySize(QSize Size) {
  QImage native;
  {
    std::lock_guard lock(FPictureLock);
    if (Size == FDisplaySize) return;
    FDisplaySize = Size;
    native = FNative;
  }
  // Scaled outside the lock as well; the check below decides whether the result is kept.
  QImage scaled = ScaleToDisplay(native, Size);
  {
    std::lock_guard lock(FPictureLock);
    // A newer picture came meanwhile: it is scaled already.
    if (FDisplaySize == Size && FNative.cacheKey() == native.cacheKey()) FDrawBMP = scaled;
  }
  NotifyPicture();
}

QImage TTSVideo::DrawBMP() const {
  std::lock_guard lock(FPictureLock);
  // The QImage returned shares its data with FDrawBMP until one of them is written.
  return FDrawBMP;
}

void TTSVideo::NotifyPicture() {
  // Pictures that arrive while a notice is pending add none of their own. The flag is cleared
  // before the callback, so a picture during it posts a new notice.
  if (FPictureNoticePending.exchange(true)) return;
  QMetaObject::invokeMethod(
      this,
      [this] {
        FPictureNoticePending = false;
        if (OnPictureChanged) OnPictureChanged();
      },
      Qt::QueuedConnection);
}
