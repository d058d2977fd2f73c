#pragma once

#include "entity/media/text/uMediaObject_Text_Basic.h"

// The text media ("文字").
class TMediaObject_Text : public TMediaObject_Text_Basic {
 public:
  TMediaObject_Text() {
    MediaDataItemCount = TextItemCount;
    MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_Text");
  }
  const char* ClassName() const override { return "TMediaObject_Text"; }

  // Builds the TDesignedMedia_Text. Created from the toolbar (not while a
  // project is read), it first asks for the text with "文字输入框";
  // cancelling gives an empty text, which is no failure.
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;
};
