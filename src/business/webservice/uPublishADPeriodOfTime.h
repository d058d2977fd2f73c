#pragma once

#include <QDateTime>
#include <vector>

#include "business/webservice/uPublishedADData.h"

// The ads that run from StartDateTime to EndDateTime (the service's clock).
// Downloaded once its images are in the cache; on air at most once.
struct TPublishADPeriodOfTime {
  std::vector<TPublishedADData> PublishedADDataList;
  QDateTime StartDateTime;
  QDateTime EndDateTime;
  bool IfFinishDownloadImage = false;
  bool IfPushedAD = false;
};
