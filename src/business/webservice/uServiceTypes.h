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
