#pragma once

#include <QHash>
#include <QString>
#include <functional>
#include <memory>

class IMediaFace;
class QWidget;
class TDesignedMedia;
class TMediaObject;
class TShowedMedia;

// The faces of each media kind that live in the view layer, by the media
// object's class name ("TMediaObject_PIC"): its controls on the design panel
// and its mirror on the show panel. The page manager owns the registry; the
// program fills it at start-up (RegisterMediaFaces), the command line leaves
// it empty, so its media have no controls.
class TMediaFaceRegistry {
 public:
  using TDesignFaceMaker =
      std::function<std::unique_ptr<IMediaFace>(TDesignedMedia& Media, QWidget* PageContainer)>;
  using TShowedMediaMaker =
      std::function<std::unique_ptr<TShowedMedia>(TMediaObject& Media, QWidget* ShowPanel)>;

  void RegisterDesignFace(const QString& MediaClassName, TDesignFaceMaker Maker);
  void RegisterShowedMedia(const QString& MediaClassName, TShowedMediaMaker Maker);

  // nullptr when the kind has no face here or there is no container.
  std::unique_ptr<IMediaFace> CreateDesignFace(TDesignedMedia& Media, QWidget* PageContainer) const;
  std::unique_ptr<TShowedMedia> CreateShowedMedia(TMediaObject& Media, QWidget* ShowPanel) const;

 private:
  QHash<QString, TDesignFaceMaker> FDesignFaces;
  QHash<QString, TShowedMediaMaker> FShowedMedias;
};
