#pragma once

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

// The rows of a sound spectrum ("声音波形"): the colour and size of its lit
// rectangles and their spacing, position and border.
class TPropertyView_SoundSpectrum : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_SoundSpectrum"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  TPropertyGridRow* RowPointColor = nullptr;
  TPropertyGridRow* RowPointWidth = nullptr;
  TPropertyGridRow* RowPointHeight = nullptr;
  TPropertyGridRow* RowPointSpace = nullptr;
  TFramePropertyRows Frame;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditValueChanged(TPropertyGridRow* Row) override;
};
