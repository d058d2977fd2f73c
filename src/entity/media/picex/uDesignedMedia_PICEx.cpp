/*
 * Runs a picture slideshow from the model's ImageExList. LoadPic loads each picture stretched to
 * the content size, and it is shown either directly or through a transition run by FPicShowEx. The
 * current index lives on the model; the navigation methods move it, show the picture and tell the
 * browse bar thread, and OnMediaPicIndexChange reports index and count. A check timer drives auto
 * mode, and PublishTransition copies the picture and transition state into the render state for
 * frame sampling.
 */
#include "entity/media/picex/uDesignedMedia_PICEx.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <algorithm>

#include "common/components/drawing/uDrawGraphEx.h"
#include "common/components/drawing/uPictureFailureReport.h"
#include "common/components/picshow/uPicShowEffects.h"
#include "common/components/uStringEx.h"
#include "entity/designed/uPauseTime.h"
#include "entity/media/picex/uIViewImageBarControlThread.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "entity/media/picex/uVideoFrameMedia_PICEx.h"

TDesignedMedia_PICEx::TDesignedMedia_PICEx(TMediaObject_PICEx* aMediaObject, bool IsDeSerialize,
                                           TClock aClock)
    : TMediaFrame(aMediaObject, QStringLiteral("TVideoFrameMedia_PICEx"), true),
      Model(aMediaObject),
      ImageExList(&aMediaObject->ImageExList),
      FPicShowEx(std::move(aClock)) {
  EnableFullScreen = true;
  MediaActPanelClassName = QStringLiteral("TMediaActPanel_PICEx");
  AttachFace(CreateFace());
  SetCurrentPicIndex(0);
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  // The frame rectangle is set before this because LoadPic decodes at the content size and returns
  // null for an empty one.
  LoadCurrentPic();
  FCheckTimer = std::make_unique<QTimer>();
  FCheckTimer->setInterval(CheckTimerMs);
  // Ticks pass FPicShowEx's clock to OnCheckTimer; the timer only runs once AutoPlay starts it.
  QObject::connect(FCheckTimer.get(), &QTimer::timeout, [this] { OnCheckTimer(FPicShowEx.Now()); });
  // A new media starts playing; one read from a file waits for a Play call.
  if (!IsDeSerialize) Play();
}

TDesignedMedia_PICEx::~TDesignedMedia_PICEx() {
  // The panel and its bar call back into this media until they are gone.
  FreeMediaActPanel();
  FCheckTimer.reset();
  DetachFace();
}

int TDesignedMedia_PICEx::Count() const {
  auto lock = ImageExList->Lock();
  return ImageExList->Count();
}

int TDesignedMedia_PICEx::CurrentPicIndex() const {
  return Model->CurrentPicIndex();
}

void TDesignedMedia_PICEx::SetCurrentPicIndex(int Value) {
  // Kept even outside the list: a refresh then shows the null picture.
  Model->SetCurrentPicIndex(Value);
  ReportIndex();
}

void TDesignedMedia_PICEx::ReportIndex() {
  if (OnMediaPicIndexChange) OnMediaPicIndexChange(CurrentPicIndex(), Count());
}

QImage TDesignedMedia_PICEx::LoadPic(int Index) {
  QString path;
  {
    auto lock = ImageExList->Lock();
    // An index outside the list leaves the path empty, so the result is a null picture with no
    // report.
    if (Index >= 0 && Index < ImageExList->Count())
      path = ImageExList->Item(Index).ImagePath.trimmed();
  }
  const QSize size = GetMediaConRect().size();
  // An empty path or an empty content size gives null silently; only real files that fail are
  // reported.
  if (path.isEmpty() || size.isEmpty()) return {};
  const QFileInfo info(path);
  // The path comes from a project file: shown escaped, it stays one line.
  const QString shown = TStringEx::Printable(path);
  if (!info.exists()) {
    ReportOnce(path, QStringLiteral("图片文件不存在: %1").arg(shown));
    return {};
  }
  // A pipe would block the reader for good.
  if (!info.isFile()) {
    ReportOnce(path, QStringLiteral("图片文件不是普通文件: %1").arg(shown));
    return {};
  }
  QImageReader reader(path);
  // The reader refuses a decode larger than this limit in MB; read() then returns null, and
  // errorString says why.
  reader.setAllocationLimit(TDrawGraphEx::PictureAllocationLimitMB);
  // Stretched to the media, as the slideshow shows it: decoding at that size
  // never holds a full-size picture.
  reader.setScaledSize(size);
  QImage image = reader.read();
  if (image.isNull()) {
    ReportOnce(path, QStringLiteral("图片无法读取: %1 (%2)").arg(shown, reader.errorString()));
    return {};
  }
  // The size is checked again so the result always matches the content size; an 800x600 file on a
  // 400x300 media comes out 400x300.
  if (image.size() != size) image = image.scaled(size);
  // Every loaded picture ends up in one format, with no alpha.
  return image.convertToFormat(QImage::Format_RGB32);
}

void TDesignedMedia_PICEx::ReportOnce(const QString& Path, const QString& Error) {
  // Every refresh and every round of the show loads again.
  if (FReportedPaths.contains(Path)) return;
  // Each failing path is reported once for this media's life; nothing shown here ever empties the
  // set.
  FReportedPaths.insert(Path);
  TPictureFailureReport::Tell(Error);
}

void TDesignedMedia_PICEx::LoadCurrentPic() {
  SetDrawBMP(LoadPic(CurrentPicIndex()));
}

void TDesignedMedia_PICEx::SetDrawBMP(const QImage& Picture) {
  FDrawBMP = Picture;
  PublishTransition();
}

QImage TDesignedMedia_PICEx::DrawBMP() const {
  return FDrawBMP;
}

void TDesignedMedia_PICEx::PublishTransition() {
  // The target picture is always published, and the transition source only while one runs; the
  // start time and duration let sampling compute progress.
  const bool running = FPicShowEx.Busy();
  UpdateRenderState([&](TMediaRenderState&) {
    FSampleTo = FDrawBMP;
    FSampleRunning = running;
    FSampleFrom = running ? FPicShowEx.Source() : QImage();
    FSampleStyle = FPicShowEx.Style();
    FSampleStart = FPicShowEx.StartTime();
    FSampleDuration = FPicShowEx.Duration();
  });
  if (IMediaFace* face = Face()) face->RefreshContent();
}

void TDesignedMedia_PICEx::ShowNullPic() {
  FPicShowEx.Stop();
  SetDrawBMP(QImage());
}

void TDesignedMedia_PICEx::ShowPic(int Index, int ForceShowModel) {
  std::int32_t effect = 0;
  {
    auto lock = ImageExList->Lock();
    // An index outside the list changes nothing, not even the picture shown.
    if (Index < 0 || Index >= ImageExList->Count()) return;
    effect = ImageExList->Item(Index).EffectStyle;
  }
  const QImage picture = LoadPic(Index);
  // smDirect forces a plain swap and smEffect forces the effect; otherwise the model's
  // EnableEffect decides. A null picture never animates.
  const bool direct =
      ForceShowModel == smDirect || (ForceShowModel != smEffect && !Model->EnableEffect);
  if (direct || picture.isNull()) {
    FPicShowEx.Stop();
    SetDrawBMP(picture);
    return;
  }
  int style = effect;
  // For example, effect -1 after style 3 stays 3. Effect -1 before any style, 0, or a value past
  // EffectCount draws a random style.
  if (style < 1 || style > TPicShowEffects::EffectCount) {
    // An unknown effect keeps the style shown last; 0 draws one each time.
    style = effect == -1 && FPicShowEx.Style() >= 1 ? FPicShowEx.Style()
                                                    : TPicShowEffects::RandomStyle();
  }
  FPicShowEx.EnableEffect(true);
  FPicShowEx.SetStyle(style);
  // From what the media shows at this moment, even mid-transition.
  QImage from = FPicShowEx.Busy() ? FPicShowEx.Frame() : FDrawBMP;
  // With nothing shown yet, the transition starts from white at the new picture's size.
  if (from.isNull()) {
    from = QImage(picture.size(), QImage::Format_RGB32);
    from.fill(Qt::white);
  }
  FPicShowEx.Execute(from, picture);
  // Set after Execute, so the published state carries the transition that is now running and its
  // source.
  SetDrawBMP(picture);
}

void TDesignedMedia_PICEx::Next(bool IsCircular) {
  const int count = Count();
  int index = CurrentPicIndex();
  // A circular step past the end wraps round: count 3 at index 2 goes to index 0. Without
  // wrapping, nothing moves at the end, and an empty list never moves.
  if (IsCircular && count == index + 1) index = -1;
  if (index + 1 < count && index + 1 >= 0) {
    SetCurrentPicIndex(index + 1);
    ShowPic(index + 1, smFollowMedia);
    if (ViewImageBarControlThread) ViewImageBarControlThread->NextImage(index + 1);
  }
}

void TDesignedMedia_PICEx::Previous() {
  // Previous never wraps: at index 0 it does nothing.
  const int index = CurrentPicIndex() - 1;
  if (index >= 0 && index < Count()) {
    SetCurrentPicIndex(index);
    ShowPic(index, smFollowMedia);
    if (ViewImageBarControlThread) ViewImageBarControlThread->PreviousImage(index);
  }
}

void TDesignedMedia_PICEx::First(int ForceShowModel) {
  if (Count() == 0) return;
  SetCurrentPicIndex(0);
  ShowPic(0, ForceShowModel);
  if (ViewImageBarControlThread) ViewImageBarControlThread->NextImage(0);
}

bool TDesignedMedia_PICEx::SelectImage(int aCurrentMediaPicIndex) {
  if (aCurrentMediaPicIndex < 0 || aCurrentMediaPicIndex >= Count()) return false;
  SetCurrentPicIndex(aCurrentMediaPicIndex);
  ShowPic(aCurrentMediaPicIndex, smFollowMedia);
  if (ViewImageBarControlThread) ViewImageBarControlThread->InitParm(aCurrentMediaPicIndex);
  return true;
}

void TDesignedMedia_PICEx::SelectImage(int aItemMediaIndex, int aItemIndex) {
  if (aItemMediaIndex == -2) {
    // The end sign starts again at the first picture, on a rebuilt strip.
    SelectImage(0);
    return;
  }
  if (aItemMediaIndex < 0 || aItemMediaIndex >= Count()) return;
  SetCurrentPicIndex(aItemMediaIndex);
  ShowPic(aItemMediaIndex, smFollowMedia);
  if (ViewImageBarControlThread) ViewImageBarControlThread->SelectImage(aItemIndex);
}

void TDesignedMedia_PICEx::NextPage() {
  if (ViewImageBarControlThread) ViewImageBarControlThread->NextPage();
}

void TDesignedMedia_PICEx::PreviousPage() {
  if (ViewImageBarControlThread) ViewImageBarControlThread->PreviousPage();
}

void TDesignedMedia_PICEx::InitImageBar() {
  if (ViewImageBarControlThread) ViewImageBarControlThread->InitParm(CurrentPicIndex());
}

void TDesignedMedia_PICEx::FreeMediaActPanel() {
  ViewImageBarControlThread = nullptr;
  OnMediaPicIndexChange = nullptr;
  TMediaFrame::FreeMediaActPanel();
}

void TDesignedMedia_PICEx::UpdateMediaActPanel() {
  // The panel takes this media and hands over its browse bar.
  TMediaFrame::UpdateMediaActPanel();
  InitImageBar();
  ReportIndex();
}

std::int64_t TDesignedMedia_PICEx::PauseMs() const {
  return TPauseTime::Ms(Model->AutoModel_PauseTime);
}

void TDesignedMedia_PICEx::AutoPlay() {
  FAutoPlaying = true;
  // The pause counts from now, so the immediate check advances only if the pause time is 0 or
  // less.
  FAutoStart = FPicShowEx.Now();
  OnCheckTimer(FAutoStart);
  if (FCheckTimer) FCheckTimer->start();
}

void TDesignedMedia_PICEx::StopAutoPlaying() {
  FAutoPlaying = false;
  if (FCheckTimer) FCheckTimer->stop();
  if (FPicShowEx.Busy()) {
    FPicShowEx.Stop();
    // Published again so frames stop drawing the stopped transition.
    PublishTransition();
  }
}

void TDesignedMedia_PICEx::OnCheckTimer(std::int64_t NowMs) {
  if (!FAutoPlaying || IsSafeStopping) return;
  // A picture stays at least the pause time and never leaves mid-transition.
  if (FPicShowEx.BusyAt(NowMs) || NowMs - FAutoStart < PauseMs()) return;
  // The pause counts from the moment the picture is advanced, so it includes the transition. With
  // a 5000 ms pause and a 1000 ms transition, the next advance comes 5000 ms later; a transition
  // longer than the pause delays it until the transition ends.
  FAutoStart = NowMs;
  Next(true);
}

std::int32_t TDesignedMedia_PICEx::Play() {
  TMediaFrame::Play();
  if (Model->AutoModel) AutoPlay();
  return 0;
}

std::int32_t TDesignedMedia_PICEx::Pause() {
  TMediaFrame::Pause();
  StopAutoPlaying();
  return 0;
}

std::int32_t TDesignedMedia_PICEx::Stop() {
  TMediaFrame::Stop();
  StopAutoPlaying();
  return 0;
}

std::int32_t TDesignedMedia_PICEx::Reset() {
  // Reset goes back to the first picture with no effect.
  First(smDirect);
  return 0;
}

void TDesignedMedia_PICEx::SafeStop() {
  TMediaFrame::SafeStop();
  StopAutoPlaying();
}

void TDesignedMedia_PICEx::RefreshMedia() {
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  // An index at or past the end of the list, for example after items were removed, clears the
  // picture.
  if (CurrentPicIndex() < Count())
    ShowPic(CurrentPicIndex(), smDirect);
  else
    ShowNullPic();
  InitImageBar();
  // A paused show keeps its picture; otherwise the auto mode decides.
  if (Model->AutoModel && PlayState != TPlayState::Paused) {
    if (!FAutoPlaying) AutoPlay();
  } else {
    StopAutoPlaying();
  }
  ReportIndex();
  Model->WriteMediaData();
}

void TDesignedMedia_PICEx::UpdatePosition() {
  StoreControlRect(*Model);
  // Any transition is dropped, since its pictures have the old size, and the current picture is
  // loaded at the new one.
  FPicShowEx.Stop();
  LoadCurrentPic();
}

void TDesignedMedia_PICEx::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                         const TMediaRenderState&) {
  auto* snapshot = dynamic_cast<TVideoFrameMedia_PICEx*>(&VideoFrameMedia);
  // The target picture is sampled for any snapshot type; only a TVideoFrameMedia_PICEx also gets
  // the transition fields.
  SampleMedia(VideoFrameMedia, FSampleTo);
  if (!snapshot) return;
  snapshot->FromBMP = FSampleFrom;
  snapshot->Style = FSampleStyle;
  snapshot->Progress = 100;
  if (FSampleRunning) {
    // Progress is the percentage of the duration elapsed, clamped to 0..100: 300 ms into a 1200 ms
    // transition gives 25.
    const std::int64_t elapsed = FPicShowEx.Now() - FSampleStart;
    snapshot->Progress =
        std::clamp(100.0 * static_cast<double>(elapsed) / FSampleDuration, 0.0, 100.0);
  }
}

void TDesignedMedia_PICEx::PaintContent(QImage& Target) {
  // While a transition runs the face paints its current frame; otherwise it paints the picture.
  QImage shown = FPicShowEx.Busy() ? FPicShowEx.Frame() : FDrawBMP;
  QPainter painter(&Target);
  if (shown.isNull()) {
    // The null picture: an empty image with a dotted frame.
    QPen pen(Qt::black, 1, Qt::DotLine);
    painter.setPen(pen);
    painter.drawRect(Target.rect().adjusted(0, 0, -1, -1));
    return;
  }
  painter.drawImage(Target.rect(), shown);
}

int TDesignedMedia_PICEx::RepaintInterval() const {
  // A timed repaint is asked for only while a transition runs.
  return FPicShowEx.Busy() ? FaceRepaintMs : 0;
}
