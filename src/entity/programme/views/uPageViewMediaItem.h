#pragma once

#include <cstdint>

#include "common/components/persist/uPersistentObject.h"

class TMediaObject;
class TPageViewMediaList;
class TScenePage;

// Where one media of the page sits in a view: visibility, rectangle on the
// design panel and stacking order (ZIndex; -1 for the whiteboard). Stored
// with the custom value "SerializeData": -1 for the page's whiteboard,
// otherwise the index of the media's designed object in the page's list.
class TPageViewMediaItem : public TPersistentObject {
 public:
  explicit TPageViewMediaItem(TPageViewMediaList* aList);
  const char* ClassName() const override { return "TPageViewMediaItem"; }

  bool Visible = true;
  std::int32_t Top = 0;
  std::int32_t Left = 0;
  std::int32_t Height = 0;
  std::int32_t Width = 0;
  std::int32_t ZIndex = 0;

  // As read from a file, until the item is resolved to its media.
  std::int32_t DesignedObjectIndex = -2;
  TScenePage* ScenePage;
  // The media the item places (not owned; the page's whiteboard or one of
  // its designed objects' media). nullptr until resolved.
  TMediaObject* MediaObject = nullptr;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
