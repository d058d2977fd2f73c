#pragma once

#include <QColor>
#include <QIcon>
#include <QPixmap>
#include <QString>

// The action panels' own artwork, drawn rather than shipped: the browse
// bar's focus frame and end sign, the glyphs of the step and page buttons,
// and the panels' button and check-box colours.
class TActPanelArt {
 public:
  enum class TArrow { Left, Right, Up, Down, PageLeft, PageRight };

  // A ring of Border pixels around a transparent middle, Size x Size.
  static QPixmap FocusFrame(int Size, int Border);
  // The sign behind the last picture: a stop mark on a dark tile.
  static QPixmap FinalSign(int Size);
  static QIcon ArrowIcon(TArrow Arrow, int Size = 16);

  // Frame and face colours of the push buttons, frame and tick colours of
  // the check boxes, with hot tracking.
  static QString ButtonStyle();
  static QString CheckBoxStyle();
};
