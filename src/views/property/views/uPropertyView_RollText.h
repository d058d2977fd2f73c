#pragma once

#include "entity/designed/uPauseTime.h"
#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

// The rows of a page-flip text ("翻屏文字"): the text list, automatic
// flipping and its pause, font, background colour, transparency, blend,
// position and border.
class TPropertyView_RollText : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_RollText"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  // Sets the automatic-flipping row and runs the edit cycle (the action
  // panel's play switch).
  void SetAutoModel(bool IsAutoModel);

  // What the list row shows for a list of Count texts.
  static QString TextListCaption(int Count);

  // Seconds a page stays before the next: the media's own range.
  static constexpr int MinPauseTime = TPauseTime::Min;
  static constexpr int MaxPauseTime = TPauseTime::Max;

  TPropertyGridRow* RowTextList = nullptr;
  TPropertyGridRow* RowAutoModel = nullptr;
  TPropertyGridRow* RowPauseTime = nullptr;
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

 private:
  // The pause row is shown only while flipping is automatic.
  void RangePropertyItems();
  // Opens the text list form on the media's list and shows the new count.
  void EditTextList();
};
