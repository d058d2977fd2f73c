#pragma once

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

// The rows of a text media ("文字"): text, font, background colour,
// transparency, blend, position and border.
class TPropertyView_Text : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_Text"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  TPropertyGridRow* RowText = nullptr;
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
