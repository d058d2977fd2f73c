/*
 * Registers the three sound command handlers named in kCommands with the main window and builds
 * the input level meter when its source and both bars exist. The recorder for "btnRecordControl"
 * comes from the supplied function at each click. The destructor deletes the meter and resets each
 * of the three names to an empty handler. SelectBackgroundMusic picks the music to work on, fills
 * its list when empty, then selects it on the design panel.
 */
#include "forms/uMainFormSoundLinks.h"

#include <QProgressBar>

#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/media/backgroundmusic/uDesignedMedia_BackgroundMusic.h"
#include "entity/media/backgroundmusic/uMediaObject_BackgroundMusic.h"
#include "entity/programme/pagemedia/uPageMedia.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "forms/uBackgroundMusicfrm.h"
#include "forms/uMainfrm.h"
#include "forms/uSetRecordSoundfrm.h"
#include "views/components/uACSLevel.h"
#include "views/ideedit/uDesignOperation.h"
#include "views/ideedit/uEditMedia.h"

namespace {

// The names registered in the constructor and cleared in the destructor; the two must stay in
// step.
const char* const kCommands[] = {"TMediaObject_SoundSpectrum", "btnBackgroundMusic",
                                 "btnRecordControl"};

TScenePageManager* ScenePages() {
  return Sys && Sys->FEntityObject ? Sys->FEntityObject->ScenePageManager() : nullptr;
}

}  // namespace

TMainFormSoundLinks::TMainFormSoundLinks(
    TMainForm& aMainForm, std::function<std::shared_ptr<TVideoRecordControl>()> aRecorder)
    : FMainForm(aMainForm), FRecorder(std::move(aRecorder)) {
  FMainForm.SetCommandHandler(QStringLiteral("TMediaObject_SoundSpectrum"), [] {
    if (Sys && Sys->FDesignObject)
      Sys->FDesignObject->CreateMedia(QStringLiteral("TMediaObject_SoundSpectrum"));
  });
  FMainForm.SetCommandHandler(QStringLiteral("btnBackgroundMusic"),
                              [this] { SelectBackgroundMusic(); });
  FMainForm.SetCommandHandler(QStringLiteral("btnRecordControl"), [this] {
    // The recorder is fetched at each click and held by shared_ptr while the dialog is open; with
    // no recorder no dialog opens.
    if (std::shared_ptr<TVideoRecordControl> recorder = FRecorder ? FRecorder() : nullptr)
      TSetRecordSoundForm::Execute(&FMainForm, recorder.get());
  });
  // The meter needs the spectrum source and both bars, found by object name; otherwise FLevel
  // stays null. The window is its parent.
  TACSSoundSpectrum* source = Sys && Sys->FPublicObject && Sys->FPublicObject->PublicComponent
                                  ? Sys->FPublicObject->PublicComponent->ACSSoundSpectrum.get()
                                  : nullptr;
  auto* left = FMainForm.findChild<QProgressBar*>(QStringLiteral("pbRecordLevel0"));
  auto* right = FMainForm.findChild<QProgressBar*>(QStringLiteral("pbRecordLevel1"));
  if (source && left && right) FLevel = new TACSLevel(source, left, right, &FMainForm);
}

TMainFormSoundLinks::~TMainFormSoundLinks() {
  // Deleting through the QPointer is a no-op if the window already deleted the meter.
  delete FLevel.data();
  for (const char* name : kCommands) FMainForm.SetCommandHandler(QLatin1String(name), {});
}

void TMainFormSoundLinks::SelectBackgroundMusic() {
  TScenePageManager* pages = ScenePages();
  TEditMedia* edit = Sys && Sys->FDesignObject ? Sys->FDesignObject->EditMedia.get() : nullptr;
  if (!pages || !edit) return;
  // The music the command works on is the one the selection will show.
  TPageMedia_Sound* sound = pages->MainBackgroundMusic;
  const bool playing =
      pages->ShowControl() && pages->ShowControl()->PlayState() == TPlayState::Playing;
  if (!sound || !playing)
    sound = pages->CurrentDesignedPage ? &pages->CurrentDesignedPage->PageMedia->FPageMedia_Sound
                                       : nullptr;
  // Null when the sound's object is not a background music; then nothing is loaded, but the
  // selection below still runs.
  auto* music =
      sound ? dynamic_cast<TMediaObject_BackgroundMusic*>(sound->MediaObject_BackgroundMusic())
            : nullptr;
  // Files are asked for only when the list is empty. Designed media load them and refresh;
  // otherwise they go straight into the list.
  if (music && music->BackgroundMusicList.Count() == 0) {
    const QStringList files =
        AskFiles ? AskFiles() : TBackgroundMusicForm::OpenSoundFiles(&FMainForm);
    if (auto* designed =
            dynamic_cast<TDesignedMedia_BackgroundMusic*>(music->DesignedMedia.get())) {
      designed->LoadSoundFiles(files);
      designed->RefreshMedia();
    } else {
      music->BackgroundMusicList.LoadSoundFiles(files);
    }
  }
  // Runs whenever pages and edit exist, whether or not files were loaded.
  edit->SelectMediaControl->SelectBackgroundMusic();
}
