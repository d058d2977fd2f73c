#pragma once

#include <cstdint>

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

// The rows of a camera media ("摄像头"): the device (chosen in the camera
// selection window), the virtual background's mode, its keying parameters
// (set in the keying window) and picture, position and border.
class TPropertyView_Camera : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_Camera"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  // "禁止虚拟背景", "背景图像模式", "背景透明模式".
  static QStringList Modes();
  int Mode() const;
  // Shows and hides the rows the mode needs.
  void RangePropertyItems();

  TPropertyGridRow* RowDevice = nullptr;
  TPropertyGridRow* CategoryBackground = nullptr;
  TPropertyGridRow* RowMode = nullptr;
  TPropertyGridRow* RowMixingParam = nullptr;
  TPropertyGridRow* RowBackgroundImage = nullptr;
  TFramePropertyRows Frame;
  // The key colour and tolerance the view holds until they are written.
  std::int32_t BackColor = 0xFF0000;
  std::int32_t BackColorDriftVal = 80;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditValueChanged(TPropertyGridRow* Row) override;

 private:
  bool FMixingChanged = false;
};
