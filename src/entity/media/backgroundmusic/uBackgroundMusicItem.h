#pragma once

#include <QString>
#include <cstdint>

#include "common/components/persist/uPersistentObject.h"

class TMediaObject;

// One sound file of a page's background music.
class TBackgroundMusicItem : public TPersistentObject {
 public:
  explicit TBackgroundMusicItem(const TMediaObject* aOwner = nullptr) : FOwner(aOwner) {}
  const char* ClassName() const override { return "TBackgroundMusicItem"; }

  QString SoundPath;
  std::int32_t Tag = 0;  // the list editor's; not stored

 protected:
  // "SerializeData" carries nothing; reading it converts SoundPath.
  void DeclareProperties(TPropertyList& List) const override;

 private:
  const TMediaObject* FOwner;
};
