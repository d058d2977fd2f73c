#pragma once

#include <QString>
#include <memory>

#include "common/components/persist/uPersistentObject.h"
#include "entity/designed/uISampledPage.h"
#include "entity/programme/views/uPageViewMediaList.h"

class TPageView;
class TPageViewList;
class TScenePage;

// One saved arrangement of a page's media. It owns no media: its items
// point at the page's own. The custom value "SerializeData" carries no data;
// reading it resolves the items read just before to the page's media. A view
// locked for playing is sampled through ISampledView.
class TPageViewItem : public TPersistentObject, public ISampledView {
 public:
  explicit TPageViewItem(TPageViewList* aList);
  const char* ClassName() const override { return "TPageViewItem"; }

  QString PageViewName;
  TPageViewMediaList PageViewMediaList;
  QString Note;
  TScenePage* const ScenePage;
  TPageView* const PageView;
  // The browse tree's node for this view (owned by the tree).
  void* PageBrowseNode = nullptr;

  // Stores the page's current arrangement into this view.
  void SaveView();
  // Makes this view's media list a copy of Source's.
  void Copy(const TPageViewItem& Source);
  // ISampledView
  [[nodiscard]] std::unique_lock<TCriticalSection_> LockMediaList() override {
    return PageViewMediaList.Lock();
  }
  // The media the view shows, in its stacking order, the whiteboard first.
  std::vector<ISampledMedia*> GetOrderedMediaList() override;
  // The page as the sampler sees it (the page itself is ScenePage).
  ISampledPage* GetScenePage() override;
  int GetScenePageIndex() const;
  void DeleteMediaObject(const TMediaObject* aMediaObject);

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
