/*
 * Keeps two maps keyed by media class name: one for design-panel face makers and one for
 * show-panel mirror makers. Creation looks the maker up by the media object's ClassName.
 */
#include "entity/designed/uMediaFaceRegistry.h"

#include "entity/designed/uIMediaFace.h"
#include "entity/designed/uMediaObject.h"
#include "entity/designed/uShowedMedia.h"

void TMediaFaceRegistry::RegisterDesignFace(const QString& MediaClassName, TDesignFaceMaker Maker) {
  // insert replaces an earlier maker under the same name, so the last registration wins.
  FDesignFaces.insert(MediaClassName, std::move(Maker));
}

void TMediaFaceRegistry::RegisterShowedMedia(const QString& MediaClassName,
                                             TShowedMediaMaker Maker) {
  FShowedMedias.insert(MediaClassName, std::move(Maker));
}

std::unique_ptr<IMediaFace> TMediaFaceRegistry::CreateDesignFace(TDesignedMedia& Media,
                                                                 QWidget* PageContainer) const {
  // Checked before the lookup, so no maker runs without a container or a media object.
  if (!PageContainer || !Media.MediaObject) return nullptr;
  const auto it = FDesignFaces.find(QString::fromLatin1(Media.MediaObject->ClassName()));
  return it == FDesignFaces.end() ? nullptr : (*it)(Media, PageContainer);
}

std::unique_ptr<TShowedMedia> TMediaFaceRegistry::CreateShowedMedia(TMediaObject& Media,
                                                                    QWidget* ShowPanel) const {
  if (!ShowPanel) return nullptr;
  const auto it = FShowedMedias.find(QString::fromLatin1(Media.ClassName()));
  return it == FShowedMedias.end() ? nullptr : (*it)(Media, ShowPanel);
}
