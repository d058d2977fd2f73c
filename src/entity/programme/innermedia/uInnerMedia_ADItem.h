#pragma once

#include <QImage>
#include <vector>

// One ad on air in the strip: its pictures, one per strip width in the order
// of the ad's items (a null image where a picture could not be had), and the
// background tiled to the right of the picture.
struct TInnerMedia_ADItem {
  std::vector<QImage> ADImageList;
  QImage ADBackgroundImage;
};
