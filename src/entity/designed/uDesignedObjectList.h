#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <mutex>
#include <vector>

#include "common/components/persist/uPersistentCollectionOf.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uMediaObjectFactory.h"

class TMediaLayer;
class IMediaPage;
class TScenePage;

// The media of one scene page, in the order of the project file. The
// sampling thread reads it while the user edits, so adding, deleting and
// ordering happen under Lock().
class TDesignedObjectList : public TPersistentCollectionOf<TDesignedObject> {
 public:
  enum TOperationKind { opPlay = 0, opPause = 1, opStop = 2, opReset = 3 };

  explicit TDesignedObjectList(const TMediaObjectFactory* aFactory, IMediaPage* aPage = nullptr);
  ~TDesignedObjectList() override;

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(FLock);
  }

  const TMediaObjectFactory* const Factory;
  IMediaPage* const MediaPage;
  TScenePage* const ScenePage;
  std::unique_ptr<TMediaLayer> MediaLayer;

  TDesignedObject& Add() override;
  void Clear() override;
  void Delete(int Index);
  // An empty item at Index (0 to Count); the caller gives it its media.
  TDesignedObject& Insert(int Index);
  // Adds an item and creates its media object; the item stays without one
  // when the class is not registered.
  TDesignedObject& AddMedia(const QString& MediaObjectClassName);
  int IndexOf(const TDesignedObject* aItem) const;
  // nullptr outside the list.
  TDesignedObject* Find(int Index);

  // Removes the items whose media failed to build or whose class is not
  // registered; returns the unknown class names it dropped.
  QStringList ClearDeSerializeErroObject();

  // Play, Pause, Stop or Reset every media that has a designed face.
  std::int32_t Run(TOperationKind Operation);
  void Play() { Run(opPlay); }
  void Pause() { Run(opPause); }
  void Stop() { Run(opStop); }
  void Reset() { Run(opReset); }

  // Under the lock: the stacking order (whiteboard first), and the media
  // left with a visible part after the clipping pass, bottom first.
  std::vector<TMediaObject*> GetOrderMediaList();
  std::vector<TMediaObject*> GetDrawMediaList();
  void ClearBackground();
  // Every media re-reads its place in the stacking order (GUI thread, after
  // a control was raised or lowered).
  void RefreshStackingOrder();

 protected:
  void DeclareProperties(TPropertyList& List) const override;
  std::unique_ptr<TDesignedObject> CreateItem() override;

 private:
  mutable TCriticalSection_ FLock;
};
