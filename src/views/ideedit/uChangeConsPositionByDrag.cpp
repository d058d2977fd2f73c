/*
 * Walks the layout library's list of changed media, letting each one recompute its position and
 * write its media data. When exactly one media changed, its data is then handed to the context's
 * ReadMediaData callback.
 */
#include "views/ideedit/uChangeConsPositionByDrag.h"

#include "entity/designed/uMediaObject.h"

void TChangeConsPositionByDrag::Execute(const tessel::TDesignedMediaList& ActiveDesignedMediaList) {
  for (tessel::TDesignedMediaRef ref : ActiveDesignedMediaList) {
    auto* designedMedia = static_cast<TDesignedMedia*>(ref);
    if (!designedMedia) continue;
    designedMedia->UpdatePosition();
    if (designedMedia->MediaObject) designedMedia->MediaObject->WriteMediaData();
  }
  // With several media moved, none, or no callback set, nothing is read back.
  if (ActiveDesignedMediaList.size() != 1 || !FContext.ReadMediaData) return;
  auto* only = static_cast<TDesignedMedia*>(ActiveDesignedMediaList.front());
  if (only && only->MediaObject && only->MediaObject->MediaData)
    FContext.ReadMediaData(only->MediaObject->MediaData);
}
