#pragma once

#include <QString>

#include "common/components/persist/uPersistentObject.h"
#include "common/components/threads/uCriticalSection.h"
#include "entity/programme/views/uPageViewList.h"

class TMediaObject;
class TScenePage;

// The views of one page and the one currently applied. Stored as
// "PageViewList" and the custom value "ScenePageManagerData" (no data).
class TPageView : public TPersistentObject {
 public:
  explicit TPageView(TScenePage* aScenePage);
  const char* ClassName() const override { return "TPageView"; }

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() const {
    return std::unique_lock<TCriticalSection_>(FLock);
  }

  TPageViewList FPageViewList;
  TPageViewList& PageViewList() { return FPageViewList; }
  TPageViewItem* CurrentView = nullptr;
  TScenePage* const ScenePage;

  // Appends a view of that name and makes it current; nullptr (nothing
  // added) when a view has exactly that name.
  TPageViewItem* AddView(const QString& PageViewName);
  // The same with a generated name.
  TPageViewItem* AddView();
  // "视图" followed by the first number whose name differs, trimmed and
  // ignoring letter case, from every view's name.
  QString GetValidPageViewName() const;

  // Stores the page's arrangement on the design panel into the item: every
  // visible media with a bound control, then the whiteboard first with
  // ZIndex -1. A page that is not on a design panel has no arrangement to
  // store; the item then keeps what it holds.
  void SaveView(TPageViewItem* PageViewItem);
  // Applies the item's arrangement to the media and makes it the current
  // and the manager's showing view (nothing when it already is the showing
  // view).
  void ShowView(TPageViewItem* PageViewItem);
  void ClearView();
  void DeleteView(TPageViewItem* PageViewItem);
  void DeleteMediaObject(const TMediaObject* aMediaObject);
  // Only the view of that name, current and showing.
  TPageViewItem* InitPage(const QString& PageViewName);

 protected:
  void DeclareProperties(TPropertyList& List) const override;

 private:
  mutable TCriticalSection_ FLock;
};
