#include "entity/designed/uDesignedMedia.h"

#include "entity/designed/uMediaObject.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"

std::unique_ptr<IMediaFace> TDesignedMedia::CreateFace() {
  TScenePage* page = MediaObject ? MediaObject->ScenePage : nullptr;
  if (!page || !page->Manager) return nullptr;
  return page->Manager->MediaFaces.CreateDesignFace(*this, page->PageContainer());
}
