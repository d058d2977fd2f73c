#pragma once

#include <QSize>

#include "views/property/uPropertyView.h"

// The rows of the page background ("背景"): picture, colour, and the page
// size, which stays in the video's proportions and becomes the design
// panel's size at once, after asking when it would hide media.
class TPropertyView_WhiteBoard : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_WhiteBoard"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  TPropertyGridRow* RowBackGroundPICPath = nullptr;
  TPropertyGridRow* RowBackGroundColor = nullptr;
  TPropertyGridRow* RowWidth = nullptr;
  TPropertyGridRow* RowHeight = nullptr;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditPropertiesValidate(TPropertyGridRow* Row, QString& DisplayValue, QString& ErrorText,
                                bool& Error) override;
  // A confirmed size becomes the panel's here, inside the committed change,
  // so that undoing the change gives the old size back too.
  void OnChangItem() override;

 private:
  // False when the user keeps the old size rather than hide media.
  static bool ConfirmSize(int Width, int Height);

  // Set while one size row updates the other.
  bool FIsComputing = false;
  // Confirmed by the user and waiting for the commit; invalid: none.
  QSize FPendingPanel;
};
