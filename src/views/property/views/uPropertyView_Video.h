#pragma once

#include "views/property/uFramePropertyRows.h"
#include "views/property/uPropertyView.h"

class TVideoFilesList;

// The rows of a video ("影片"): the video list (edited in "选择视频文件"),
// automatic play, repeat, position and border.
class TPropertyView_Video : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_Video"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  // "视频数目(N)".
  static QString VideoCountText(int Count);

  TPropertyGridRow* RowVideoFilesList = nullptr;
  TPropertyGridRow* RowAutoPlay = nullptr;
  TPropertyGridRow* RowRepeat = nullptr;
  TFramePropertyRows Frame;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;
  void OnEditValueChanged(TPropertyGridRow* Row) override;

 private:
  // Opens the list editor on the media's own list.
  void EditVideoFilesList();
  void editVideoFilesList();
};
