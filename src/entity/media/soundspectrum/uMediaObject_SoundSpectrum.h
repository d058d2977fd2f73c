#pragma once

#include <cstdint>

#include "entity/designed/uFramedMediaObject.h"

// The sound-spectrum media ("声音波形"): columns of lit rectangles driven by
// the sound input's band values.
class TMediaObject_SoundSpectrum : public TFramedMediaObject {
 public:
  TMediaObject_SoundSpectrum();
  const char* ClassName() const override { return "TMediaObject_SoundSpectrum"; }

  std::int32_t PointColor = 0x00FF00;  // clLime
  std::int32_t PointHeight = 6;
  std::int32_t PointWidth = 7;
  std::int32_t PointSpace = 3;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
