#pragma once

#include <QImage>
#include <cstdint>

// Colour keying: lays the pixels of SourceImage over DestImage (which holds
// the background) except those within SourceImage_BackColorDriftVal of the
// key colour on each of blue, green and red. The mixer does not own the
// images; a caller points it at its own.
class TImageBackMixingBasic {
 public:
  virtual ~TImageBackMixingBasic() = default;

  QImage* SourceImage = nullptr;
  QImage* DestImage = nullptr;
  std::int32_t SourceImage_BackColor = 0;  // 0x00BBGGRR; a system colour is resolved
  std::int32_t SourceImage_BackColorDriftVal = 0;

  // False, with DestImage untouched, when an image is missing or the two
  // differ in size or in bytes per pixel (24 or 32 bits only).
  bool DoMixImage();
};
