#pragma once

#include <QByteArray>
#include <QString>

#include "views/ideedit/undo/uDesignPlace.h"

class TPageViewItem;
class TScenePage;
class TScenePageManager;

// The page and view side of undo: where the user is, going back there, and
// taking pages and views out of the programme and putting them back, by
// their positions. Every operation answers false when the programme holds
// nothing at the position named.
class TUndoPages {
 public:
  explicit TUndoPages(TScenePageManager* aPages) : FPages(aPages) {}

  TScenePageManager* Pages() const { return FPages; }
  TScenePage* Page(int Index) const;
  TPageViewItem* View(int Page, int View) const;
  int IndexOf(const TScenePage* Page) const;
  // The view's position among its page's views, -1 when it is not there.
  static int IndexOf(const TPageViewItem* View);

  // The page designed and the view shown now.
  TDesignPlace CurrentPlace() const;
  // Shows that page and view, through the page tree when there is one.
  bool GoTo(const TDesignPlace& Place);

  // The page as the project file stores it; the arrangement of its view is
  // stored first when the page is the one designed.
  QByteArray PageData(int Page);
  int CurrentViewIndex(int Page) const;
  bool IsMainMusicPage(int Page) const;
  bool DeletePage(int Page);
  // The page read from Data at Page, designed, with its view number View
  // shown; it carries the main background music again when MainMusic.
  bool RestorePage(int Page, const QByteArray& Data, int View, bool MainMusic);

  QByteArray ViewData(int Page, int View);
  bool DeleteView(int Page, int View);
  bool RestoreView(int Page, int View, const QByteArray& Data);

  // View -1: the page itself.
  bool Rename(int Page, int View, const QString& Name);

 private:
  TScenePageManager* FPages;
};
