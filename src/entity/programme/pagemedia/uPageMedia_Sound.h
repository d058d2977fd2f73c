#pragma once

#include <memory>

#include "common/components/persist/uPersistentObject.h"

class TMediaObject;
class TScenePage;

// The page's own background music. Its media object is created with the
// page sound (by class name, "TMediaObject_BackgroundMusic") and stored
// inside the page as a sub-component, "MediaObject_BackgroundMusic.<name>".
// One page sound may be the programme's main background music, which then
// plays instead of every page's own across page changes.
class TPageMedia_Sound : public TPersistentObject {
 public:
  static constexpr const char* csMediaClassName = "TMediaObject_BackgroundMusic";

  explicit TPageMedia_Sound(TScenePage* aScenePage);
  ~TPageMedia_Sound() override;
  const char* ClassName() const override { return "TPageMedia_Sound"; }

  TScenePage* const ScenePage;
  // nullptr when no background-music class is registered.
  std::unique_ptr<TMediaObject> FMediaObject_BackgroundMusic;
  TMediaObject* MediaObject_BackgroundMusic() const { return FMediaObject_BackgroundMusic.get(); }

  void Play();
  void Pause();
  void Stop();
  void Reset();
  void ShortCutKey_Play();
  void ShortCutKey_Pause();

 protected:
  void DeclareProperties(TPropertyList& List) const override;

 private:
  // The main music's page sound when it has a designed media, else nullptr.
  TPageMedia_Sound* mainMusic() const;
};
