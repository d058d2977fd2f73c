#pragma once

#include <QString>
#include <cstdint>

#include "common/components/persist/uPersistentObject.h"

class TMediaObject;

// One picture of a slideshow with its transition.
class TImageExItem : public TPersistentObject {
 public:
  explicit TImageExItem(const TMediaObject* aOwner = nullptr) : FOwner(aOwner) {}
  const char* ClassName() const override { return "TImageExItem"; }

  QString ImagePath;
  // 0 a random transition at each showing, 1..150 that transition, -1 an
  // effect name the editor did not know.
  std::int32_t EffectStyle = 0;
  std::int32_t Tag = 0;  // the editor's

 protected:
  // "SerializeData" carries nothing; reading it converts ImagePath.
  void DeclareProperties(TPropertyList& List) const override;

 private:
  const TMediaObject* FOwner;
};
