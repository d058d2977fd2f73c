/*
 * Builds a small real programme for the sound tests: registers the media classes, then creates a
 * page manager tied to a stub show control and initialises its pages. The accessors walk from a
 * page to its page sound, then to that sound's background-music model and the model's designed
 * media, casting each to its concrete type. SetFiles loads the model's list first and only then
 * refreshes the designed media, which is how the media picks up the files.
 */
#pragma once

// A programme of the real media kinds with a show control that only says
// whether a show plays, for the page sound and the background music.

#include <memory>

#include "entity/designed/uMediaObjectRegistry.h"
#include "entity/media/backgroundmusic/uDesignedMedia_BackgroundMusic.h"
#include "entity/media/backgroundmusic/uMediaObject_BackgroundMusic.h"
#include "entity/media/backgroundmusic/uTSSound.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/programme/pagemedia/uPageMedia.h"
#include "entity/programme/uIShowControlLink.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageList.h"
#include "entity/programme/uScenePageManager.h"

// Every method but PlayState does nothing, so a test steers show-dependent behaviour only by
// setting State.
class TStateOnlyShow : public IShowControlLink {
 public:
  TPlayState State = TPlayState::Stopped;
  TPlayState PlayState() const override { return State; }
  void LockSample() override {}
  void UnLockSample() override {}
  void PauseVideo() override {}
  void RestoreVideo() override {}
  void SetLockedPlayingViewItem(TPageViewItem*) override {}
  void CancelLockView() override {}
  void SetCurrentPage() override {}
};

class TMusicProgramme {
 public:
  TMusicProgramme() {
    RegisterMediaObjectClasses(Registry);
    Pages = std::make_unique<TScenePageManager>(&Registry);
    Pages->SetShowControl(&Show);
    Pages->InitPage();
  }
  // Pages is released in the body, ahead of Show and Registry, both of which it was given pointers
  // to.
  ~TMusicProgramme() { Pages.reset(); }

  TScenePage& Page(int Index) { return Pages->ScenePageList().Item(Index); }
  TPageMedia_Sound& Sound(int Index) { return Page(Index).PageMedia->FPageMedia_Sound; }
  TMediaObject_BackgroundMusic& Music(int Index) {
    // An unchecked static_cast: the page sound's object must really be the background-music type.
    return static_cast<TMediaObject_BackgroundMusic&>(*Sound(Index).MediaObject_BackgroundMusic());
  }
  TDesignedMedia_BackgroundMusic& Designed(int Index) {
    return static_cast<TDesignedMedia_BackgroundMusic&>(*Music(Index).DesignedMedia);
  }
  // Gives page Index the files and lets its media take them.
  void SetFiles(int Index, const QStringList& Files) {
    Music(Index).BackgroundMusicList.LoadSoundFiles(Files);
    Designed(Index).RefreshMedia();
  }
  bool Playing(int Index) { return Designed(Index).TSSound()->IsPlaying(); }

  TMediaObjectRegistry Registry;
  TStateOnlyShow Show;
  std::unique_ptr<TScenePageManager> Pages;
};
