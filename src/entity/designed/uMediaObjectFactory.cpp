#include "entity/designed/uMediaObjectFactory.h"

bool TMediaObjectFactory::IsRegistered(const QString& ClassName) const {
  return FRegistry && FRegistry->IsRegistered(ClassName.toStdString());
}

std::unique_ptr<TMediaObject> TMediaObjectFactory::Create(const QString& ClassName,
                                                          TScenePage* aScenePage,
                                                          TDesignedObject* aDesignedObject) const {
  if (!FRegistry) return nullptr;
  std::unique_ptr<TMediaObject> media = FRegistry->CreateInstance(ClassName.toStdString());
  if (!media) return nullptr;
  media->ScenePage = aScenePage;
  media->DesignedObject = aDesignedObject;
  media->SetFilePathConverter(this);
  return media;
}
