#pragma once

#include <QString>
#include <vector>

#include "business/webservice/uPublishedADItem.h"

// One ad of a period: its pictures, one per strip width, and the background
// tiled beside them.
struct TPublishedADData {
  std::vector<TPublishedADItem> PublishedADItemList;
  QString ADID;
  int ADShedIndex = 0;
  QString BackImagePath;
  QString BackImageSignature;
  QString LocalBackgroundImagePath;
  bool IfFinishDownloadImage = false;
};
