#pragma once

#include <QString>
#include <cstdint>
#include <memory>

#include "tessel/TesselHost.h"

class TDesignedMedia;
class TDesignedObject;
class TMediaData;
class TMediaObject;

// The designed-object manager as the editing operations, the property
// panel and the layout library reach it. The library's own three calls
// (selection, drag, full screen) come from tessel::IDesignedObject; a
// designed-media reference there is a TDesignedMedia*.
class IDesignedObject : public tessel::IDesignedObject {
 public:
  // nullptr when there is no current page.
  virtual TDesignedObject* AddMedia(const QString& MediaObjectClassName) = 0;
  virtual void DeleteDesignedObject(TDesignedObject* DesignedObject) = 0;
  virtual std::int32_t SetCurrentMediaObject(TMediaObject* MediaObject) = 0;
  virtual std::int32_t SetCurrentMultiDesignedMediaList(const tessel::TDesignedMediaList& List) = 0;
  virtual std::int32_t CreateDesignedMedia(TDesignedObject* DesignedObject, std::int32_t MediaTag,
                                           bool IsActiveCon, bool IsClearActiveCon) = 0;
  virtual std::shared_ptr<TMediaData> WriteMediaData(TDesignedObject* DesignedObject) = 0;
  virtual void InitMultiMediaData() = 0;
  virtual std::shared_ptr<TMediaData> WriteMultiMediaData() = 0;
  virtual void UpdateMediaSize(TMediaObject* MediaObject) = 0;
  virtual TMediaObject* GetMediaObject_WhiteBoard() = 0;
  virtual TMediaObject* GetCurrentMediaObject() = 0;
  virtual TMediaObject* GetMediaObject_BackgroundMusic() = 0;
  virtual bool IfHaveActiveDesignedMedia() = 0;
  virtual bool IfHaveFullScreenMedia() = 0;
};
