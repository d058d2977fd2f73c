#pragma once

#include <cstdint>

#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/picex/uImageExList.h"

// The slideshow media ("幻灯片"): pictures shown one at a time, each entering
// directly or with a transition effect.
class TMediaObject_PICEx : public TFramedMediaObject {
 public:
  TMediaObject_PICEx();
  // The designed media goes first: its browse bar's worker reads the list.
  ~TMediaObject_PICEx() override;
  const char* ClassName() const override { return "TMediaObject_PICEx"; }

  TImageExList ImageExList{this};
  bool AutoModel = true;
  std::int32_t AutoModel_PauseTime = 3;  // seconds
  // Stored negated, as "DisableEffect".
  bool EnableEffect = false;

  // The picture shown now (the designed media's; 0 without one). Setting it
  // does not show the picture: the next refresh does.
  std::int32_t CurrentPicIndex() const;
  void SetCurrentPicIndex(std::int32_t Value);

  // Builds the TDesignedMedia_PICEx. Created from the toolbar it first asks
  // for picture files; a cancelled dialog leaves the list as it is.
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;

 private:
  std::int32_t FCurrentPicIndex = 0;
};
