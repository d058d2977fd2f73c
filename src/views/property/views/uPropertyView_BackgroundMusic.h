#pragma once

#include "views/property/uPropertyView.h"

class TBackgroundMusicList;

// The rows of the background music ("背景音乐"): the music list (edited in
// the list window), whether it plays by itself and whether it repeats.
class TPropertyView_BackgroundMusic : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_BackgroundMusic"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  TPropertyGridRow* RowMusicList = nullptr;
  TPropertyGridRow* RowAutoPlay = nullptr;
  TPropertyGridRow* RowRepeat = nullptr;

 protected:
  void InitPropertyView() override;
  void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) override;

 private:
  void EditMusicList();
};
