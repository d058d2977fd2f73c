#pragma once

#include <cstdint>

#include "common/components/persist/uPersistentStrings.h"
#include "entity/media/text/uMediaObject_Text_Basic.h"

// The page-flip text media ("翻屏文字"): a list of texts shown one at a time
// in a text media; Text holds the one shown now.
class TMediaObject_RollText : public TMediaObject_Text_Basic {
 public:
  TMediaObject_RollText();
  // The designed media (and its action panel) go first: they read the list.
  ~TMediaObject_RollText() override;
  const char* ClassName() const override { return "TMediaObject_RollText"; }

  // The texts in display order, stored as "TextList.Strings".
  TPersistentStrings TextList;
  bool AutoModel = false;
  std::int32_t AutoModel_PauseTime = 3;  // seconds

  // Builds the TDesignedMedia_RollText. Created from the toolbar, it first
  // asks for the list of texts and shows the first.
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
