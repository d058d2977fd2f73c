/*
 * Plays a page's background music and keeps its action panel in step. The constructor points the
 * TTSSound player control at the model's play list and repeat flag, and sends its file changes to
 * the panel. ShowSound brings the player in line after model edits: it opens a new current file
 * and plays it if auto-play allows, or stops when the entry is blank. Transport calls run the base
 * class step first where there is one, then pass on to TTSSound. The panel, when there is one, is
 * called by method name through Qt's meta-object system, synchronously on the calling thread.
 */
#include "entity/media/backgroundmusic/uDesignedMedia_BackgroundMusic.h"

#include <QMetaObject>

#include "entity/designed/uIMediaPage.h"
#include "entity/media/backgroundmusic/uMediaObject_BackgroundMusic.h"
#include "entity/media/backgroundmusic/uTSSound.h"

TDesignedMedia_BackgroundMusic::TDesignedMedia_BackgroundMusic(
    TMediaObject_BackgroundMusic* aMediaObject)
    : TDesignedMedia(aMediaObject),
      Model(aMediaObject),
      BackgroundMusicList(&aMediaObject->BackgroundMusicList),
      FTSSound(std::make_unique<TTSSound>()) {
  MediaActPanelClassName = QStringLiteral("TMediaActPanel_BackgroundMusic");
  EnableFullScreen = false;
  // The lambda captures this, and FTSSound is owned by this object, so the captured pointer lives
  // as long as the player control that calls it.
  FTSSound->OnSoundfileChanged = [this](const QString& File) { OnSoundofileChanged(File); };
  // Runs once at construction: SoundPath starts empty, so any non-blank current entry counts as
  // changed and is opened here at once, and played if auto-play allows.
  ShowSound();
}

TDesignedMedia_BackgroundMusic::~TDesignedMedia_BackgroundMusic() {
  FreeMediaActPanel();
  // The panel is freed first, then the player is reset, while the rest of this object is still
  // whole.
  FTSSound.reset();
}

bool TDesignedMedia_BackgroundMusic::IsShowPlaying() const {
  return Model->MediaPage && Model->MediaPage->IsShowPlaying();
}

bool TDesignedMedia_BackgroundMusic::CanPlayPageMedia() const {
  return Visible() && Model->MediaPage && Model->MediaPage->CanPlayPageMedia();
}

// There are three cases. If the entry differs from the open file, the panel is refreshed, the
// player reopens and plays if auto-play allows. If the entry is blank, the player stops and the
// panel is refreshed. If it is the same file, nothing happens. IsRepeat is copied each time, so a
// model edit counts at the next file end.
void TDesignedMedia_BackgroundMusic::ShowSound() {
  FTSSound->BackgroundMusicList = BackgroundMusicList;
  FTSSound->IsRepeat = Model->IsRepeat;
  if (FTSSound->IsSoundPathChanged()) {
    UpdatePanelFiles();
    FTSSound->Init();
    if (CanPlayPageMedia() && Model->IsAutoPlay) FTSSound->Play();
  } else if (BackgroundMusicList->GetSoundPath().trimmed().isEmpty()) {
    FTSSound->Stop();
    UpdatePanelFiles();
  }
}

std::int32_t TDesignedMedia_BackgroundMusic::Play() {
  TDesignedMedia::Play();
  // Outside a show this always plays; during a show it plays only when the page may play and
  // IsAutoPlay is set. With a show playing and IsAutoPlay false it stays silent, and only
  // Play_Direct starts it.
  if (!IsShowPlaying() || (CanPlayPageMedia() && Model->IsAutoPlay)) FTSSound->Play();
  return 0;
}

std::int32_t TDesignedMedia_BackgroundMusic::Play_Direct() {
  TDesignedMedia::Play();
  FTSSound->Play();
  return 0;
}

std::int32_t TDesignedMedia_BackgroundMusic::Pause() {
  TDesignedMedia::Pause();
  FTSSound->Pause();
  return 0;
}

std::int32_t TDesignedMedia_BackgroundMusic::Stop() {
  TDesignedMedia::Stop();
  FTSSound->Stop();
  return 0;
}

std::int32_t TDesignedMedia_BackgroundMusic::Reset() {
  // Unlike the other transport calls, Reset checks FTSSound for null first.
  if (FTSSound) FTSSound->Reset();
  return 0;
}

std::int32_t TDesignedMedia_BackgroundMusic::Next() {
  FTSSound->Next();
  return 0;
}

std::int32_t TDesignedMedia_BackgroundMusic::Previous() {
  FTSSound->Previous();
  return 0;
}

std::int32_t TDesignedMedia_BackgroundMusic::PlayCurrent() {
  FTSSound->PlayCurrent();
  return 0;
}

void TDesignedMedia_BackgroundMusic::SetSoundLevel(std::int64_t Level) {
  FTSSound->SetSoundLevel(Level);
}

void TDesignedMedia_BackgroundMusic::LoadSoundFiles(const QStringList& Files) {
  BackgroundMusicList->LoadSoundFiles(Files);
}

// An Index below zero picks the form with no arguments (UpdateSoundFile); otherwise the panel
// method gets (int, QString). DirectConnection runs it before this call returns.
void TDesignedMedia_BackgroundMusic::TellPanel(const char* Method, int Index, const QString& File) {
  QObject* panel = MediaActPanel.data();
  if (!panel) return;
  if (Index < 0)
    QMetaObject::invokeMethod(panel, Method, Qt::DirectConnection);
  else
    QMetaObject::invokeMethod(panel, Method, Qt::DirectConnection, Q_ARG(int, Index),
                              Q_ARG(QString, File));
}

void TDesignedMedia_BackgroundMusic::UpdatePanelFiles() {
  TellPanel("UpdateSoundFile", -1, QString());
}

void TDesignedMedia_BackgroundMusic::OnSoundofileChanged(const QString& SoundFile) {
  if (!MediaActPanel) return;
  // An index of -1 means an empty list, and then the panel is not told.
  int index = -1;
  {
    auto guard = BackgroundMusicList->Lock();
    if (BackgroundMusicList->Count() > 0) index = BackgroundMusicList->CurrentIndex;
  }
  // The guard's scope has ended here, so the list lock is not held during the panel call.
  if (index >= 0) TellPanel("SetSoundFileText", index, SoundFile);
}

// After the base builds the panel, it is given the current entry and the player's level; the level
// is then sent back through SetSoundLevel, which clamps it and applies it to any open player.
void TDesignedMedia_BackgroundMusic::CreateMediaActPanel(const TMediaActPanelRegistry& Registry,
                                                         QWidget* pnlMediaAct) {
  TDesignedMedia::CreateMediaActPanel(Registry, pnlMediaAct);
  QObject* panel = MediaActPanel.data();
  if (!panel) return;
  if (BackgroundMusicList->HasCurrentItem()) {
    int index = 0;
    {
      auto guard = BackgroundMusicList->Lock();
      index = BackgroundMusicList->CurrentIndex;
    }
    TellPanel("SetSoundFileText", index, BackgroundMusicList->GetSoundPath());
  }
  const int level = FTSSound->SoundLevel;
  QMetaObject::invokeMethod(panel, "SetSoundLevel", Qt::DirectConnection, Q_ARG(int, level));
  FTSSound->SetSoundLevel(level);
}

void TDesignedMedia_BackgroundMusic::FreeMediaActPanel() {
  TDesignedMedia::FreeMediaActPanel();
}
