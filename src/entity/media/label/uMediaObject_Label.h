#pragma once

#include <QString>

#include "entity/designed/uFramedMediaObject.h"

// The label media: a one-line caption. No command creates one; the class
// exists so that stored labels load. Its fields are plain, not saved: the
// file holds only MediaTag and an empty "MediaObjectData" for it, which is
// what older programs read and write.
class TMediaObject_Label : public TFramedMediaObject {
 public:
  TMediaObject_Label();
  const char* ClassName() const override { return "TMediaObject_Label"; }

  QString Caption;
  bool IsTransparent = false;

  // Builds the TDesignedMedia_Label; made by hand (no command does), it
  // asks for the caption first.
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;
};
