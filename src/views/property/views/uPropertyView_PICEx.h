#pragma once

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

class TImageExList;

// The rows of a slideshow ("幻灯片"): the picture list (edited in the
// picture-group editor), automatic play with its pause, the transition
// effects switch, position and border.
class TPropertyView_PICEx : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_PICEx"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  // The action panel's check box: puts "是" or "否" into the automatic-play
  // row and runs the edit cycle, as if the user had chosen it.
  void SetAutoMedia(bool IsAutoMedia);

  // "图片数目(N)".
  static QString PictureCountText(int Count);

  TPropertyGridRow* RowImageExList = nullptr;
  TPropertyGridRow* RowAutoModel = nullptr;
  TPropertyGridRow* RowPauseTime = nullptr;
  TPropertyGridRow* RowEnableEffect = nullptr;
  TFramePropertyRows Frame;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditValueChanged(TPropertyGridRow* Row) override;

 private:
  // Opens the picture-group editor on the media's own list.
  void EditImageExList();
  void editImageExList();
  // The pause row shows only with automatic play.
  void RangePropertyItems();
  // Tells the bound action panel (its invokable SetAutoMedia(bool)).
  void NotifyActPanel();
  bool IsAutoModel() const;
};
