#pragma once

#include <QString>
#include <QVariant>

// One row of a media's property bag: the caption the property panel shows
// ("左坐标") and the value, created as an empty string.
class TMediaDataItem {
 public:
  QString PropertyName;
  QVariant PropertyVal = QString();
};
