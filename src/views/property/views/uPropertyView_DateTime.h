#pragma once

#include <QDateTime>
#include <QStringList>
#include <functional>

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

// The rows of a date-time media ("日期时间"): the format, font, background
// colour, transparency, blend, position and border. The text itself is the
// clock's and is not shown.
class TPropertyView_DateTime : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_DateTime"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  // The format row's four items: Time in each stored format (in the order
  // of TDateTimeText::Formats()) with what the format shows.
  static QStringList FormatItems(const QDateTime& Time);

  // The time the format items are built from when the rows are read.
  std::function<QDateTime()> Clock = [] { return QDateTime::currentDateTime(); };

  TPropertyGridRow* RowDateTimeFormat = nullptr;
  TPropertyGridRow* RowFont = nullptr;
  TPropertyGridRow* RowFontColor = nullptr;
  TPropertyGridRow* RowBackGroundColor = nullptr;
  TPropertyGridRow* RowIsTransparent = nullptr;
  TPropertyGridRow* RowBlendVal = nullptr;
  TFramePropertyRows Frame;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditValueChanged(TPropertyGridRow* Row) override;
};
