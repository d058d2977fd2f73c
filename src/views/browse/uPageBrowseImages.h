#pragma once

#include <QIcon>
#include <QPixmap>
#include <array>

// The pictures of the page browse tree, indexed as the tree's image list:
// 0 page, 1 view, 2 playing, 3 not playing (blank), 4 locked for playing,
// 5 main background music. A node shows its state picture (when it has one)
// left of its picture, as one icon.
class TPageBrowseImages {
 public:
  static constexpr int csImageSize = 16;
  static constexpr int csImageCount = 6;

  TPageBrowseImages();

  // The icon of a node: StateIndex -1 for none. The state slot is always
  // reserved so that node texts stay aligned.
  QIcon NodeIcon(int ImageIndex, int StateIndex) const;
  static QSize NodeIconSize() { return QSize(2 * csImageSize + 2, csImageSize); }
  const QPixmap& Image(int Index) const { return FImages.at(Index); }

 private:
  std::array<QPixmap, csImageCount> FImages;
};
