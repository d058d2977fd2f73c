/*
 * Builds media objects from the registry by class name and gives each one its page, its scene
 * page, its designed-object item and this factory as path converter, so converter changes later
 * reach media that already exist.
 */
#include "entity/designed/uMediaObjectFactory.h"

#include "entity/designed/uIMediaPage.h"

bool TMediaObjectFactory::IsRegistered(const QString& ClassName) const {
  return FRegistry && FRegistry->IsRegistered(ClassName.toStdString());
}

std::unique_ptr<TMediaObject> TMediaObjectFactory::Create(const QString& ClassName,
                                                          IMediaPage* aPage,
                                                          TDesignedObject* aDesignedObject) const {
  // Without a registry nothing can be built, so the caller gets nullptr, the same answer as for an
  // unknown class.
  if (!FRegistry) return nullptr;
  std::unique_ptr<TMediaObject> media = FRegistry->CreateInstance(ClassName.toStdString());
  if (!media) return nullptr;
  media->MediaPage = aPage;
  media->ScenePage = aPage ? aPage->AsScenePage() : nullptr;
  media->DesignedObject = aDesignedObject;
  media->SetFilePathConverter(this);
  return media;
}
