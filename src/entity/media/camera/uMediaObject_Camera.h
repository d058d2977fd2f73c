#pragma once

#include <QString>
#include <cstdint>

#include "entity/designed/uFramedMediaObject.h"

// The camera media ("摄像头"): a capture device's live picture, optionally
// with its uniformly coloured backdrop keyed out.
class TMediaObject_Camera : public TFramedMediaObject {
 public:
  TMediaObject_Camera();
  const char* ClassName() const override { return "TMediaObject_Camera"; }

  // Position in the system's list of video inputs; -1 until one is chosen.
  std::int32_t CameraDeviceIndex = -1;
  std::int32_t SourceImage_BackColor = 0xFF0000;  // key colour, blue
  std::int32_t SourceImage_BackColorDriftVal = 80;
  QString BackgroundImagePath;
  bool IsBackgroundTransparence = false;
  bool EnableVirtualBackground = false;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;
  // Builds the TDesignedMedia_Camera; a device that is not there leaves it
  // offline, never failed.
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;
  // The camera's show face (nothing of its own: frames carry the picture).
  void CreateShowedMedia() override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
  void ReadData(TObjectReader& Reader) override;
};
