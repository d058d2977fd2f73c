#pragma once

#include <QString>
#include <memory>

#include "common/components/persist/uPersistentObject.h"
#include "entity/designed/uMediaObject.h"
#include "entity/designed/uMediaSafeStopObject.h"

class TDesignedObjectList;
class IMediaPage;
class TScenePage;

// One item of a page's designed-object list: it owns one media object,
// created by class name. Stored as "MediaObjectClassName" and the custom
// value "SerializeData" (the class name again, then the media as a whole
// component).
class TDesignedObject : public TPersistentObject {
 public:
  explicit TDesignedObject(TDesignedObjectList* aList);
  ~TDesignedObject() override;

  const char* ClassName() const override { return "TDesignedObject"; }

  QString FMediaObjectClassName;
  // Shared with the stop coordinator, which may keep it during a stop.
  std::shared_ptr<TMediaSafeStopObject> MediaSafeStopObject;
  TDesignedObjectList* const List;
  TScenePage* ScenePage;
  IMediaPage* MediaPage;
  std::unique_ptr<TMediaObject> MediaObject;
  // Set by a media whose designed face failed to build.
  bool IfFailCreate = false;
  // The class name read from a file that no registered class carries;
  // empty otherwise. Such an item has no media object.
  QString UnknownClassName;

  // Creates the media object of that class (nullptr when it is not
  // registered; the item then holds none) and makes it this item's.
  TMediaObject* CreateMediaObject(const QString& aClassName);
  // The item's position in its list, -1 when it is not in one.
  int Index() const;

 protected:
  void DeclareProperties(TPropertyList& List) const override;

 private:
  void readSerializeData(TObjectReader& Reader);
  void writeSerializeData(TObjectWriter& Writer);
};
