#pragma once

#include <QString>
#include <cstdint>

#include "entity/designed/uFramedMediaObject.h"

// The picture media ("图片"): one picture file on a page view.
class TMediaObject_PIC : public TFramedMediaObject {
 public:
  TMediaObject_PIC();
  const char* ClassName() const override { return "TMediaObject_PIC"; }

  QString PICPath;
  bool IsTransparent = false;  // colour key = the picture's top-left pixel
  std::int32_t BlendVal = 0;
  // 0 stretched to the rectangle, 1 the picture's own size, 2 unscaled.
  std::int32_t SizeModel = 0;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;
  // Builds the TDesignedMedia_PIC (with its controls when the page is on a design panel).
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;
  // The stretched picture on the show panel (TShowedMedia_PIC).
  void CreateShowedMedia() override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
  void ReadData(TObjectReader& Reader) override;
};
