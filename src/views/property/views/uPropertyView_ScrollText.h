#pragma once

#include <QStringList>

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

// The rows of a scrolling text ("滚动文字"): text, transparency, blend, font,
// background colour, direction, position and border.
class TPropertyView_ScrollText : public TPropertyView {
 public:
  TPropertyView_ScrollText();
  const char* ClassName() const override { return "TPropertyView_ScrollText"; }

  void ReadMediaData() override;
  void WriteMediaData() override;
  // After a direction change the media lists its caption again: the bag
  // lists it in display order, which the direction decides.
  void OnChangItem() override;

  // The direction as listed ("向右" first) and as stored (the bag holds the
  // direction number: "向左" 0, "向右" 1, "向上" 2, "向下" 3).
  static QString DirectionText(int Direct);
  // -1 for a text that names no direction.
  static int DirectionOf(const QString& Text);

  TPropertyGridRow* RowCaption = nullptr;
  TPropertyGridRow* RowIsTransparent = nullptr;
  TPropertyGridRow* RowBlendVal = nullptr;
  TPropertyGridRow* RowFont = nullptr;
  TPropertyGridRow* RowFontColor = nullptr;
  TPropertyGridRow* RowBackGroundColor = nullptr;
  TPropertyGridRow* RowDirect = nullptr;
  TFramePropertyRows Frame;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditValueChanged(TPropertyGridRow* Row) override;

 private:
  // The direction row's items, in the order the list shows them.
  QStringList FDirectItems;
};
