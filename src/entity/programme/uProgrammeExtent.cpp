/*
 * Counts the framed media on all pages that reach past a given width or height, skipping each
 * page's whiteboard and any media that is not framed.
 */
#include "entity/programme/uProgrammeExtent.h"

#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uFramedMediaObject.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageList.h"

int TProgrammeExtent::MediaBeyond(const TScenePageList& Pages, int Width, int Height) {
  int beyond = 0;
  for (int p = 0; p < Pages.Count(); ++p) {
    const TScenePage& page = Pages.Item(p);
    if (!page.FDesignedObjectList) continue;
    for (int i = 0; i < page.FDesignedObjectList->Count(); ++i) {
      const auto* media =
          dynamic_cast<const TFramedMediaObject*>(page.FDesignedObjectList->Item(i).MediaObject.get());
      if (!media || media == page.MediaObject_WhiteBoard.get()) continue;
      // Example: with Width 800, Left 700 and Width 150 reach 850 and count, while a media ending
      // at exactly 800 does not; a media past both edges counts once.
      if (media->Left + media->Width > Width || media->Top + media->Height > Height) ++beyond;
    }
  }
  return beyond;
}
