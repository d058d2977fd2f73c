/*
 * Forwards a view's work to the objects that hold its data: saving to the owning TPageView, media
 * removal to the media list. Copy duplicates another view's placements; reading the custom value
 * resolves the placements just read to the page's media and fails the stream when some index is
 * not valid; GetOrderedMediaList gives the sampler the visible sampled media in stacking order.
 */
#include "entity/programme/views/uPageViewItem.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uPropertyList.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/views/uPageView.h"
#include "entity/programme/views/uPageViewList.h"

// Without a list the item has no page or view, and SaveView then does nothing.
TPageViewItem::TPageViewItem(TPageViewList* aList)
    : PageViewMediaList(aList ? aList->ScenePage : nullptr),
      ScenePage(aList ? aList->ScenePage : nullptr),
      PageView(aList ? aList->PageView : nullptr) {}

void TPageViewItem::SaveView() {
  if (PageView) PageView->SaveView(this);
}

void TPageViewItem::Copy(const TPageViewItem& Source) {
  // Copying onto itself would clear the source before reading it.
  if (&Source == this) return;
  auto guard = PageViewMediaList.Lock();
  PageViewMediaList.Clear();
  const TPageViewMediaList& from = Source.PageViewMediaList;
  for (int i = 0; i < from.Count(); ++i) {
    const TPageViewMediaItem& s = from.Item(i);
    TPageViewMediaItem& d = PageViewMediaList.Add();
    d.MediaObject = s.MediaObject;
    d.DesignedObjectIndex = s.DesignedObjectIndex;
    d.Visible = s.Visible;
    d.Top = s.Top;
    d.Left = s.Left;
    d.Height = s.Height;
    d.Width = s.Width;
    d.ZIndex = s.ZIndex;
  }
  // Items arrive in Source's storage order; the stacking order must be rebuilt.
  PageViewMediaList.SortOrderMediaList();
}

int TPageViewItem::GetScenePageIndex() const {
  return ScenePage ? ScenePage->Index() : -1;
}

void TPageViewItem::DeleteMediaObject(const TMediaObject* aMediaObject) {
  PageViewMediaList.DeleteMediaObject(aMediaObject);
}

void TPageViewItem::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.String("PageViewName", &TPageViewItem::PageViewName);
  List.Collection("PageViewMediaList", &TPageViewItem::PageViewMediaList);
  List.String("Note", &TPageViewItem::Note);
  List.Custom<TPageViewItem>(
      "SerializeData", [](TPageViewItem&, TObjectWriter&) {},
      [](TPageViewItem& V, TObjectReader& R) {
        // The page's media come before its views: a place past them is a
        // count that disagrees with the file.
        if (const int lost = V.PageViewMediaList.ResolveMediaObjects())
          R.Stream().Fail("view \"" + V.PageViewName.toStdString() + "\" places " +
                          std::to_string(lost) + " media past the page's media list");
      });
}

std::vector<ISampledMedia*> TPageViewItem::GetOrderedMediaList() {
  std::vector<ISampledMedia*> ordered;
  for (TPageViewMediaItem* item : PageViewMediaList.OrderMediaList) {
    // Hidden and unresolved items are skipped.
    if (!item || !item->Visible || !item->MediaObject) continue;
    TDesignedMedia* designed = item->MediaObject->DesignedMedia.get();
    // Only media whose designed face can be sampled are listed.
    if (ISampledMedia* sampled = designed ? designed->AsSampledMedia() : nullptr)
      ordered.push_back(sampled);
  }
  return ordered;
}

ISampledPage* TPageViewItem::GetScenePage() {
  return ScenePage;
}
