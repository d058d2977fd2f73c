#pragma once

#include "views/actpanel/imagebar/uViewImageBarControl.h"

class TImageExList;

// The browse bar over a slideshow's picture list. The list is read under
// its lock (the UI may edit it meanwhile); thumbnails are decoded straight
// at slot size, on the bar's worker.
class TViewImageBarControl_ImageEx : public TViewImageBarControl {
 public:
  using TViewImageBarControl::TViewImageBarControl;

  void SetImageExList(TImageExList* aImageExList) { ImageExList = aImageExList; }

  // Null for an index outside the list or a missing file; white for a file
  // that does not decode.
  QImage LoadImage(int MediaIndex) override;
  QString GetImagePath(int MediaIndex) override;
  // -1 without a list.
  int GetMediaPicCount() override;

 private:
  TImageExList* ImageExList = nullptr;
};
