/*
 * Declares the label's property view. It overrides the base view's setup, read, write and two
 * event hooks, and holds its rows as public pointers that InitPropertyView fills.
 */
#pragma once

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

// The rows of a label ("文字"): caption, transparency, position and border.
class TPropertyView_Label : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_Label"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  TPropertyGridRow* RowCaption = nullptr;
  TPropertyGridRow* RowIsTransparent = nullptr;
  TFramePropertyRows Frame;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditValueChanged(TPropertyGridRow* Row) override;
};
