#pragma once

#include <QString>

// One picture of an ad (for one strip width), as the service published it,
// and where its copy lies in the cache once downloaded.
struct TPublishedADItem {
  QString ImageID;
  int ImageIndex = 0;
  QString ImagePath;
  QString ImageSignature;
  QString LocalImagePath;
};
