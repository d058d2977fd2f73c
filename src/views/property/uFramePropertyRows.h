#pragma once

#include <QStringList>

class TMediaData;
class TPropertyGrid;
class TPropertyGridRow;
class TPropertyView;
class QWidget;

// The rows every framed media shows: the position category ("位置参数":
// left, top, width, height) and the border category ("边框参数": width,
// style, colour, texture picture). A view adds them in InitPropertyView and
// moves them through its bag at the item numbers its media uses.
class TFramePropertyRows {
 public:
  // The border styles in the order of their stored ordinal.
  static QStringList BorderStyles();
  static constexpr int TextureStyle = 3;

  void AddPositionRows(TPropertyGrid* Grid);
  void AddBorderRows(TPropertyGrid* Grid);

  // Call under the bag lock.
  void ReadPosition(TPropertyView* View, TMediaData& Bag, int FirstItem);
  void WritePosition(TMediaData& Bag, int FirstItem) const;
  // BorderColorCaption: a fixed caption for the colour row (empty: the
  // item's own).
  void ReadBorder(TPropertyView* View, TMediaData& Bag, int FirstItem,
                  const QString& BorderColorCaption = {});
  void WriteBorder(TMediaData& Bag, int FirstItem) const;

  // With the texture style the texture row replaces the colour row.
  void RangePropertyItems();

  // Opens the texture picture dialog and puts the chosen path into the row.
  void ChooseTexture(QWidget* Parent);

  TPropertyGridRow* CategoryPosition = nullptr;
  TPropertyGridRow* RowLeft = nullptr;
  TPropertyGridRow* RowTop = nullptr;
  TPropertyGridRow* RowWidth = nullptr;
  TPropertyGridRow* RowHeight = nullptr;
  TPropertyGridRow* CategoryBorder = nullptr;
  TPropertyGridRow* RowBorderWidth = nullptr;
  TPropertyGridRow* RowBorderStyle = nullptr;
  TPropertyGridRow* RowBorderColor = nullptr;
  TPropertyGridRow* RowTexturePic = nullptr;
};
