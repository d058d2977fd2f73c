/*
 * Manages the rolling-text media's entries. ShowEntry is the one place that changes the current
 * entry, sets the text and notifies the panel; First, Next, Previous and SetCurrentIndex all go
 * through it. For automatic flipping, a QTimer calls DoRollText every TickMs with the clock time,
 * and it flips once the pause has passed since the last flip. RefreshMedia lines the index up with
 * the edited list and starts or stops flipping according to the play state. Tests can inject the
 * clock and call DoRollText with their own times.
 */
#include "entity/media/rolltext/uDesignedMedia_RollText.h"

#include <algorithm>
#include <chrono>

#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uPauseTime.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"

namespace {

// Any null link in the chain counts as not loading.
bool IsLoadingProject() {
  return Sys && Sys->FPublicObject && Sys->FPublicObject->FPubParameter &&
         Sys->FPublicObject->FPubParameter->SystemParameter &&
         Sys->FPublicObject->FPubParameter->SystemParameter->IsLoadingProject;
}

}  // namespace

TDesignedMedia_RollText::TDesignedMedia_RollText(TMediaObject_RollText* aMediaObject,
                                                 bool IsDeSerialize, TClock aClock)
    : TDesignedMedia_Text_Basic(aMediaObject, true, IsDeSerialize),
      RollModel(aMediaObject),
      FClock(std::move(aClock)) {
  EnableFullScreen = false;
  MediaActPanelClassName = QStringLiteral("TMediaActPanel_RollText");
  // After a file read, the first refresh recovers the index from the stored text instead of
  // overwriting that text.
  FFirstRefreshIsReaders = IsDeSerialize;
}

TDesignedMedia_RollText::~TDesignedMedia_RollText() {
  // The panel calls back into this media until it is gone.
  FreeMediaActPanel();
  // The timer's handler captures this, so it is destroyed here, before the base class is torn
  // down.
  FTimer.reset();
}

void TDesignedMedia_RollText::FreeMediaActPanel() {
  // Cleared before the base frees the panel, so no later change reaches the freed panel's
  // handlers.
  OnCurrentIndexChanged = nullptr;
  OnInitActPanel = nullptr;
  TDesignedMedia_Text_Basic::FreeMediaActPanel();
}

void TDesignedMedia_RollText::UpdateMediaActPanel() {
  TDesignedMedia_Text_Basic::UpdateMediaActPanel();
  if (OnInitActPanel) OnInitActPanel();
}

std::int64_t TDesignedMedia_RollText::Now() const {
  if (FClock) return FClock();
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

std::int64_t TDesignedMedia_RollText::PauseMs() const {
  return TPauseTime::Ms(RollModel->AutoModel_PauseTime);
}

void TDesignedMedia_RollText::ShowEntry(int Index) {
  const QStringList& list = RollModel->TextList.Strings;
  // An index outside the list leaves the entry and the text unchanged.
  if (Index < 0 || Index >= list.size()) return;
  FCurrentIndex = Index;
  SetText(list.at(Index));
  if (OnCurrentIndexChanged) OnCurrentIndexChanged(Index);
}

void TDesignedMedia_RollText::First() {
  if (!RollModel->TextList.Strings.isEmpty()) ShowEntry(0);
}

void TDesignedMedia_RollText::Next(bool IsCircular) {
  const int count = static_cast<int>(RollModel->TextList.Strings.size());
  int index = FCurrentIndex;
  // For example, with 3 entries at index 2, circular play goes to -1 and then shows entry 0.
  // Non-circular play stays at 2. An empty list shows nothing.
  if (IsCircular && index == count - 1) index = -1;
  if (index + 1 < count && index + 1 >= 0) ShowEntry(index + 1);
}

void TDesignedMedia_RollText::Previous(bool IsCircular) {
  const int count = static_cast<int>(RollModel->TextList.Strings.size());
  if (count == 0) return;
  // At entry 0, circular play wraps to the last entry and non-circular play stays put.
  if (IsCircular && FCurrentIndex == 0)
    ShowEntry(count - 1);
  else if (FCurrentIndex > 0 && FCurrentIndex < count)
    ShowEntry(FCurrentIndex - 1);
}

void TDesignedMedia_RollText::SetCurrentIndex(int Index) {
  ShowEntry(Index);
}

void TDesignedMedia_RollText::StartAuto() {
  // Starting from a stop measures the pause from now. Calling again while running keeps the
  // earlier flip time.
  if (!FAutoRunning) FLastFlip = Now();
  FAutoRunning = true;
  // The timer is created and connected only once, so repeated starts never add a second handler.
  if (!FTimer) {
    FTimer = std::make_unique<QTimer>();
    FTimer->setInterval(TickMs);
    QObject::connect(FTimer.get(), &QTimer::timeout, [this] { DoRollText(Now()); });
  }
  FTimer->start();
}

void TDesignedMedia_RollText::StopAuto() {
  FAutoRunning = false;
  if (FTimer) FTimer->stop();
}

void TDesignedMedia_RollText::DoRollText(std::int64_t NowMs) {
  // Ticks that arrive after a stop, during a safe stop or while a project loads do nothing.
  if (!FAutoRunning || IsSafeStopping || IsLoadingProject()) return;
  // Turning AutoModel off in the editor stops the timer at its next tick.
  if (!RollModel->AutoModel) {
    StopAuto();
    return;
  }
  const std::int64_t pause = PauseMs();
  // With a pause of 3000 and the last flip at 0, a tick at 3100 flips and sets the last flip to
  // 3000, keeping the rhythm. If the next tick then comes at 9500, the gap of 6500 is at least
  // 6000, so the last flip becomes 9500.
  if (NowMs - FLastFlip < pause) return;
  Next(true);
  // Catch up one pause at a time; after a long stall start afresh rather
  // than flip in a burst.
  FLastFlip = NowMs - FLastFlip >= 2 * pause ? NowMs : FLastFlip + pause;
}

std::int32_t TDesignedMedia_RollText::Play() {
  TDesignedMedia_Text_Basic::Play();
  // Auto flipping starts only when the model allows it.
  if (RollModel->AutoModel) StartAuto();
  return 0;
}

std::int32_t TDesignedMedia_RollText::Pause() {
  TDesignedMedia_Text_Basic::Pause();
  StopAuto();
  return 0;
}

std::int32_t TDesignedMedia_RollText::Stop() {
  TDesignedMedia_Text_Basic::Stop();
  StopAuto();
  return 0;
}

std::int32_t TDesignedMedia_RollText::Reset() {
  // Goes back to the first entry but leaves the timer and the last flip time as they are.
  First();
  return 0;
}

void TDesignedMedia_RollText::SafeStop() {
  TDesignedMedia_Text_Basic::SafeStop();
  StopAuto();
}

void TDesignedMedia_RollText::RefreshMedia() {
  TDesignedMedia_Text_Basic::RefreshMedia();
  const QStringList& list = RollModel->TextList.Strings;
  if (FFirstRefreshIsReaders) {
    // A project saved while the text had flipped on comes back at the
    // entry it showed, with its stored text untouched.
    FFirstRefreshIsReaders = false;
    // indexOf gives -1 when the stored text is no entry, so the index becomes 0. ShowEntry is not
    // called, so the text stays as it is.
    FCurrentIndex = std::max<int>(static_cast<int>(list.indexOf(RollModel->Text)), 0);
  } else if (!list.isEmpty()) {
    // If the list has shrunk past the current entry, the index goes back to the first entry.
    if (FCurrentIndex >= list.size()) FCurrentIndex = 0;
    // The list may have been edited: show what the entry says now.
    if (list.at(FCurrentIndex) != RollModel->Text)
      ShowEntry(FCurrentIndex);
    else if (OnCurrentIndexChanged)
      OnCurrentIndexChanged(FCurrentIndex);
  }
  // The panel is set up again after every refresh.
  if (OnInitActPanel) OnInitActPanel();
  // Flipping by itself happens only while a show plays the media.
  if (PlayState == TPlayState::Playing && RollModel->AutoModel)
    StartAuto();
  else
    StopAuto();
}
