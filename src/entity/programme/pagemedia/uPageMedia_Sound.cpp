/*
 * Owns a page's background-music media object and routes play controls to it or to the programme's
 * main background music. mainMusic yields the manager's MainBackgroundMusic only when it has a
 * designed media. Then Play, Stop and the shortcut keys act on the main music and Pause does
 * nothing, while Reset always acts on the page's own music. The manager's
 * IsRunningMainBackgroundMusic flag keeps Play from restarting the main music on every page.
 */
#include "entity/programme/pagemedia/uPageMedia_Sound.h"

#include "common/components/persist/uPropertyList.h"
#include "entity/designed/uMediaObject.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"

namespace {

// nullptr at any missing link: no sound, no media object, or no designed media.
TDesignedMedia* designedOf(const TPageMedia_Sound* Sound) {
  TMediaObject* media = Sound ? Sound->MediaObject_BackgroundMusic() : nullptr;
  return media ? media->DesignedMedia.get() : nullptr;
}

}  // namespace

TPageMedia_Sound::TPageMedia_Sound(TScenePage* aScenePage) : ScenePage(aScenePage) {
  const TMediaObjectFactory* factory = ScenePage ? ScenePage->Factory() : nullptr;
  // The media object is made by class name through the page's factory; without a page, a factory
  // or a created object, every control below does nothing.
  if (factory) FMediaObject_BackgroundMusic = factory->Create(csMediaClassName, ScenePage, nullptr);
  if (FMediaObject_BackgroundMusic)
    FMediaObject_BackgroundMusic->CreateDesignedMedia(0, false, false, true);
}

TPageMedia_Sound::~TPageMedia_Sound() {
  // Playback is stopped while the media object still exists, before it is released.
  if (TDesignedMedia* designed = designedOf(this)) designed->Stop();
  FMediaObject_BackgroundMusic.reset();
}

void TPageMedia_Sound::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  // Persists the music's media object as a sub-component under this name.
  List.SubComponent("MediaObject_BackgroundMusic", &TPageMedia_Sound::FMediaObject_BackgroundMusic);
}

TPageMedia_Sound* TPageMedia_Sound::mainMusic() const {
  TScenePageManager* manager = ScenePage ? ScenePage->Manager : nullptr;
  TPageMedia_Sound* main = manager ? manager->MainBackgroundMusic : nullptr;
  return designedOf(main) ? main : nullptr;
}

void TPageMedia_Sound::Play() {
  if (TPageMedia_Sound* main = mainMusic()) {
    TScenePageManager* manager = ScenePage->Manager;
    // Example: Play on page 1 starts the main music and sets the flag; Play on page 2 sees the
    // flag and returns, so the music runs on and page 2's own music is not started.
    if (!manager->IsRunningMainBackgroundMusic) {
      designedOf(main)->Play();
      manager->IsRunningMainBackgroundMusic = true;
    }
    return;
  }
  if (TDesignedMedia* own = designedOf(this)) own->Play();
}

void TPageMedia_Sound::Pause() {
  // The main music plays on across pages.
  if (mainMusic()) return;
  if (TDesignedMedia* own = designedOf(this)) own->Pause();
}

void TPageMedia_Sound::Stop() {
  // With a main music, Stop acts on it instead of the page's own.
  TDesignedMedia* designed = mainMusic() ? designedOf(mainMusic()) : designedOf(this);
  if (designed) designed->Stop();
}

// Reset ignores the main music and acts only on the page's own.
void TPageMedia_Sound::Reset() {
  if (TDesignedMedia* own = designedOf(this)) own->Reset();
}

// Unlike Play, this ignores the running flag and calls Play on whichever music applies.
void TPageMedia_Sound::ShortCutKey_Play() {
  TDesignedMedia* designed = mainMusic() ? designedOf(mainMusic()) : designedOf(this);
  if (designed) designed->Play();
}

// Unlike Pause, this pauses the main music when there is one.
void TPageMedia_Sound::ShortCutKey_Pause() {
  TDesignedMedia* designed = mainMusic() ? designedOf(mainMusic()) : designedOf(this);
  if (designed) designed->Pause();
}
