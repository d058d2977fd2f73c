#pragma once

#include <QString>
#include <vector>

// The advertising service's answers as the program keeps them, with the
// element names of the wire. Until answered both flags are false and every
// number 0.
struct TUserADAccredit {
  bool IfShowAD = false;
  bool IfShowLogo = false;
};

struct TADParameter {
  QString ImageFolderPath;  // the images' base web address
  int ADHeight = 0;
  std::vector<int> ADWidthList;
  int ADWidthItemCount = 0;
  int ADItemsCount = 0;
  int PlayPauseTime = 0;  // milliseconds per ad
  int DownloadADDataTime = 0;
  int DownloadADPeriod = 0;  // minutes between refreshes of the schedule
  bool IsUseArea = false;
  bool IsAction = false;
};
