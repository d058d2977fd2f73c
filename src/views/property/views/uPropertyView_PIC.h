#pragma once

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

// The rows of a picture media ("图片"): picture file, transparency, blend,
// display style, position and border.
class TPropertyView_PIC : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_PIC"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  // The display styles by SizeModel.
  static QStringList SizeModels();

  TPropertyGridRow* RowPICPath = nullptr;
  TPropertyGridRow* RowIsTransparent = nullptr;
  TPropertyGridRow* RowBlendVal = nullptr;
  TPropertyGridRow* RowSizeModel = nullptr;
  TFramePropertyRows Frame;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditValueChanged(TPropertyGridRow* Row) override;
};
