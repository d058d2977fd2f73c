#pragma once

#include <cstdint>

#include "views/hqimage/uHQImage.h"

// The picture control of the design panel with colour-key transparency (key
// = the prepared picture's top-left pixel) and blending. Both are shown by
// Qt's composition of sibling widgets: keyed pixels are left unpainted and
// a blended picture is painted with the matching opacity, so whatever lies
// beneath on the page shows through as it will in frames.
class TTsHQImage : public THQImage {
 public:
  explicit TTsHQImage(QWidget* Parent = nullptr) : THQImage(Parent) {}

  void SetTransparent(bool aIsTransparent);
  void SetBlendVal(std::int32_t aBlendVal);
  bool IsTransparent() const { return FIsTransparent; }
  std::int32_t BlendVal() const { return FBlendVal; }

  // The prepared picture with its key-coloured pixels cleared.
  static QImage KeyedPicture(const QImage& Prepared);

 protected:
  void PaintPicture(QPainter& Painter, const QImage& Prepared) override;

 private:
  bool FIsTransparent = false;
  std::int32_t FBlendVal = 0;
};
