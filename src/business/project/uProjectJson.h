#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QJsonValue>

class TPersistentObject;
class TProjectInformation;
class TScenePageManager;

// The programme as JSON, keyed by the names the project file stores:
// properties of nested objects by their path ("BackgroundMusicList.
// CurrentIndex"), collections as arrays of their items' properties, custom
// values that carry data under their name. Integers are numbers, booleans
// booleans, strings and identifiers ("clWhite") strings, sets and string
// lists arrays.
class TProjectJson {
 public:
  static QJsonObject Programme(TProjectInformation& Header, TScenePageManager& Pages);
  // The published properties and data-carrying custom values of one object;
  // the custom value named Skip is left out.
  static QJsonObject Properties(TPersistentObject& Object, const char* Skip = nullptr);
  // What a custom value wrote, decoded: null when nothing, one value or
  // component as itself, several as an array; components as
  // {"class": ..., "properties": {...}}.
  static QJsonValue DecodeData(const QByteArray& Data);
};
