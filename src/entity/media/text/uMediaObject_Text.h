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
};
