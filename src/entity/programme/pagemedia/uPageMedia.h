/*
 * Groups a page's presentation cursor and page sound into one persisted object, stored as the
 * sub-objects PageMedia_Cursor and PageMedia_Sound. Play, pause and stop are forwarded to the
 * sound only.
 */
#pragma once

#include "common/components/persist/uPersistentObject.h"
#include "common/components/persist/uPropertyList.h"
#include "entity/programme/pagemedia/uPageMedia_Cursor.h"
#include "entity/programme/pagemedia/uPageMedia_Sound.h"

class TPageMedia_CursorList;
class TScenePage;

// The media that belong to the page itself rather than to a spot on it:
// the presentation cursor and the page sound.
class TPageMedia : public TPersistentObject {
 public:
  // The cursor is built on the shared cursor list and the sound on the page.
  TPageMedia(TScenePage* aScenePage, TPageMedia_CursorList* aCursorList)
      : ScenePage(aScenePage), FPageMedia_Cursor(aCursorList), FPageMedia_Sound(aScenePage) {}
  const char* ClassName() const override { return "TPageMedia"; }

  TScenePage* const ScenePage;
  TPageMedia_Cursor FPageMedia_Cursor;
  TPageMedia_Sound FPageMedia_Sound;

  virtual void Play() { FPageMedia_Sound.Play(); }
  virtual void Pause() { FPageMedia_Sound.Pause(); }
  virtual void Stop() { FPageMedia_Sound.Stop(); }
  // Unlike the playback calls, Reset also switches the cursor mode off.
  virtual void Reset() {
    FPageMedia_Sound.Reset();
    FPageMedia_Cursor.Reset();
  }

 protected:
  void DeclareProperties(TPropertyList& List) const override {
    TPersistentObject::DeclareProperties(List);
    List.Object("PageMedia_Cursor", &TPageMedia::FPageMedia_Cursor);
    List.Object("PageMedia_Sound", &TPageMedia::FPageMedia_Sound);
  }
};
