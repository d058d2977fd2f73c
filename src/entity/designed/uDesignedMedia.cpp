#include "entity/designed/uDesignedMedia.h"

#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uMediaFaceRegistry.h"
#include "entity/designed/uMediaObject.h"

std::unique_ptr<IMediaFace> TDesignedMedia::CreateFace() {
  IMediaPage* page = MediaObject ? MediaObject->MediaPage : nullptr;
  const TMediaFaceRegistry* faces = page ? page->MediaFaces() : nullptr;
  return faces ? faces->CreateDesignFace(*this, page->PageContainer()) : nullptr;
}
