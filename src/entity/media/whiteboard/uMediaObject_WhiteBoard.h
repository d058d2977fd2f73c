#pragma once

#include <QString>
#include <cstdint>

#include "entity/designed/uMediaObject.h"

// The page's background (one per scene page, made by the page): a colour or
// a picture stretched over the page, which is Width x Height.
class TMediaObject_WhiteBoard : public TMediaObject {
 public:
  TMediaObject_WhiteBoard();
  const char* ClassName() const override { return "TMediaObject_WhiteBoard"; }

  QString BackGroundPICPath;
  std::int32_t BackGroundColor = 0xFFFFFF;  // clWhite
  std::int32_t Width = 400;
  std::int32_t Height = 300;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;
  // Builds the TDesignedMedia_WhiteBoard (with its controls when the page is on a design panel).
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
  void ReadData(TObjectReader& Reader) override;
};
