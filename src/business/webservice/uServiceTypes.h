/*
 * Plain value types that mirror the services' complex types field for field, with the wire's
 * element names. The service clients fill them from answers, and send some of them back, such as
 * TTVAddressData through SetOnlineTVAddress and TUploadFileInfo lists through SetUploadFileList.
 * Numeric fields start at zero, and the counts in TAccountInfo are kept as text.
 */
#pragma once

#include <QDateTime>
#include <QString>
#include <QStringList>
#include <vector>

// The services' complex types, with the element names of the wire.
struct TChannelInfo {
  int ChannelCategoryIndex = 0;
  QString ChannelSummary;
  QStringList ChannelCategoryList;
};

struct TAccountInfo {
  QString UserName;
  QString AccessCount;
  QString FavoriteCount;
  QString CommentCount;
  QString email;
};

struct TMessageInfo {
  QString LoginMessage;
  QString FormMessage;
  QString StateBarMessage;
};

struct TTVAddressItem {
  // TTVAddress uses 1 for the public Internet address, 2 for the local-network address, and 3 for
  // the public host paired with the local port.
  int IPType = 0;
  QString IPAdress;
  QString Com;
  int TVWidth = 0;
  int TVHeight = 0;
};

struct TTVAddressData {
  std::vector<TTVAddressItem> TVAddressList;
  QString UserID;
  QDateTime EntryTime;
};

// The upload service's types; sizes are in megabytes.
struct TPartETag {
  int PartNumber = 0;
  QString ETag;
};

struct TUploadSizeInfo {
  int TotalUploadFileSize = 0;
  int FreeUploadFileSize = 0;
  int PaymentUploadFileSize = 0;
  // Unlike the three int sizes read with ChildInt, these two are parsed from trimmed text as
  // floats, so text that is not a number gives 0.
  float UploadFilesSize = 0;
  float AllowUploadSize = 0;
};

struct TUploadFileInfo {
  QString ID;
  int FileIndex = 0;
  float FileSize = 0;
  QString CategoryTitle;
  QString ChannelSummary;
  QString UploadTime;
};
