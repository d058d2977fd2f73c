#pragma once

#include <QString>

#include "entity/designed/uIFilePathConverter.h"
#include "entity/designed/uMediaObject.h"

// A path stored in a list item of a media, as it should be used now: the
// media's converter decides (it may be set after the item was created).
inline QString ConvertMediaPath(const TMediaObject* Owner, const QString& Path) {
  const IFilePathConverter* converter = Owner ? Owner->FilePathConverter() : nullptr;
  return converter ? converter->ConvertFilePath(Path) : Path;
}
