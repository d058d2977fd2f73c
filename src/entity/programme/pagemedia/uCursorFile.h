#pragma once

#include <QByteArray>
#include <QString>

#include "entity/programme/pagemedia/uCursorPicture.h"

// Reads the first picture of an icon or cursor file (the icon container,
// type 1 for icons, type 2 for cursors).
//
// A cursor container stores its hotspot in the directory entry; an icon used
// as a cursor has its hotspot in the centre of the picture, as the windowing
// systems that made these files treat it. The hotspot is kept inside the
// picture whatever the file says.
class TCursorFile {
 public:
  // A null picture when the file is missing, not an icon container or its
  // picture cannot be decoded.
  static TCursorPicture Load(const QString& Path);
  static TCursorPicture FromData(const QByteArray& Data);
};
