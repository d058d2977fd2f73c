#pragma once

#include <QByteArray>
#include <vector>

#include "views/ideedit/undo/uMediaRef.h"

// Everything needed to put a media back on its page after it was removed:
// the media as the project file stores it, whether it was shown, and where
// each of the page's views placed it.
struct TMediaRecord {
  struct TViewEntry {
    int View = 0;
    bool Visible = true;
    int Top = 0;
    int Left = 0;
    int Height = 0;
    int Width = 0;
    int ZIndex = 0;
  };

  TMediaRef Ref;
  QByteArray Data;
  bool Visible = true;
  std::vector<TViewEntry> Views;
};
