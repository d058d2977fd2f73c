/*
 * Builds the designed text media. When the media is newly created rather than read from a project,
 * it first takes its text from the control list's input.
 */
#include "entity/media/text/uMediaObject_Text.h"

#include "common/params/uIPubConList.h"
#include "entity/media/text/uDesignedMedia_Text.h"

void TMediaObject_Text::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                            bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  DesignedMedia.reset();
  if (!IsDeSerialize) {
    if (IPubConList* controls = PubConList()) Text = controls->GetInputText(QString());
  }
  DesignedMedia = std::make_unique<TDesignedMedia_Text>(this, IsDeSerialize);
}
