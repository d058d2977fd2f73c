#pragma once

#include <cstdint>

#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/picex/uImageExList.h"

// The slideshow media ("幻灯片"): pictures shown one at a time, each entering
// directly or with a transition effect.
class TMediaObject_PICEx : public TFramedMediaObject {
 public:
  TMediaObject_PICEx();
  const char* ClassName() const override { return "TMediaObject_PICEx"; }

  TImageExList ImageExList{this};
  bool AutoModel = true;
  std::int32_t AutoModel_PauseTime = 3;  // seconds
  // Stored negated, as "DisableEffect".
  bool EnableEffect = false;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
