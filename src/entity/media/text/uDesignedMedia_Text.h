#pragma once

#include "entity/media/text/uDesignedMedia_Text_Basic.h"

class TMediaObject_Text;

// The text media ("文字") on the page: editable in place.
class TDesignedMedia_Text : public TDesignedMedia_Text_Basic {
 public:
  TDesignedMedia_Text(TMediaObject_Text_Basic* aMediaObject, bool IsDeSerialize)
      : TDesignedMedia_Text_Basic(aMediaObject, false, IsDeSerialize) {
    EnableFullScreen = false;
  }
};
