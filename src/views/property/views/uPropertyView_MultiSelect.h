#pragma once

#include "views/property/uPropertyView.h"

// The rows of several selected media ("多选媒体"): left, top, width and
// height, under no category. Just after a new selection they are empty; a
// value typed into one goes to every selected media, and rows left alone
// change nothing.
class TPropertyView_MultiSelect : public TPropertyView {
 public:
  const char* ClassName() const override { return "TPropertyView_MultiSelect"; }

  void ReadMediaData() override;
  void WriteMediaData() override;

  TPropertyGridRow* Rows[4] = {};

 protected:
  void InitPropertyView() override;
};
