#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>

#include "common/components/persist/uPersistentObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uIPageFace.h"
#include "entity/designed/uISampledPage.h"
#include "entity/programme/pagemedia/uPageMedia.h"
#include "entity/programme/views/uPageView.h"

class IPageDesignLink;
class QWidget;
class TMediaObjectFactory;
class TScenePageManager;
class TSystemParameter;

// One scene page: its media (the designed-object list), its whiteboard
// (created by class name "TMediaObject_WhiteBoard" and stored as the page's
// custom value "SerializeData"), its cursor and sound, its views and a note.
// The render engine samples it through ISampledPage.
class TScenePage : public TPersistentObject, public ISampledPage, public IMediaPage {
 public:
  static constexpr const char* csWhiteBoardClassName = "TMediaObject_WhiteBoard";
  // How a view item names the media it places.
  static constexpr std::int32_t csWhiteBoardIndex = -1;
  static constexpr std::int32_t csNoMediaIndex = -2;

  explicit TScenePage(TScenePageManager* aManager);
  ~TScenePage() override;
  const char* ClassName() const override { return "TScenePage"; }

  QString PageName;
  QString Note;
  TScenePageManager* const Manager;
  std::unique_ptr<TDesignedObjectList> FDesignedObjectList;
  // nullptr when no whiteboard class is registered.
  std::unique_ptr<TMediaObject> MediaObject_WhiteBoard;
  std::unique_ptr<TPageMedia> PageMedia;
  std::unique_ptr<TPageView> PageView;
  // The page's panel on the design panel; nullptr while the page is not on
  // one (the command line, tests of the model). Made through the design link
  // when the program has a design panel.
  IPageFace* Face() const override { return FFace.get(); }
  QWidget* PageContainer() const override { return FFace ? FFace->Container() : nullptr; }
  // Puts the page on a panel (tests of the model give it one of their own).
  void SetFace(std::unique_ptr<IPageFace> aFace) { FFace = std::move(aFace); }
  void* PageBrowseNode = nullptr;  // the browse tree's node (owned by the tree)
  std::function<void()> OnSafeStopPageMedia;

  const TMediaObjectFactory* Factory() const;
  // The page's position in the page list, -1 when it is in none.
  int Index() const;

  // Each applies to the designed objects, the whiteboard, then the page media.
  virtual void Play();
  virtual void Pause();
  virtual void Stop();
  virtual void Reset();

  // Leaving the page: the layout library lets go of its controls, its media
  // pause (unless a view is locked for playing) and become invisible, and
  // its container is hidden.
  void SavePage();
  // Entering the page: its container becomes the layout library's and is
  // shown, its media wait hidden for a view to place them, and every media
  // control is bound to the library.
  void LoadPage();
  void ShowPage();
  void HidePage();
  // Removes the media from every view of the page.
  void DeletePageViewMedia(const TMediaObject* aMediaObject);

  // -1 for the whiteboard, the designed object's index for its media, -2
  // for anything else.
  std::int32_t MediaSerializeIndex(const TMediaObject* aMediaObject) const;
  // The inverse; nullptr for an index that names nothing.
  TMediaObject* MediaBySerializeIndex(std::int32_t Index);
  // Whether a stored index lies inside what the page holds (-1, -2 or a
  // designed object, whether or not its media could be built).
  bool IsSerializeIndex(std::int32_t Index) const;
  // After a load: drops the designed objects whose media failed to build or
  // whose class is unknown, with their view items, and resolves every view
  // item to its media. Returns the unknown class names.
  QStringList ClearDeSerializeErroObject();

  // ISampledPage (the sampling thread; see the interface for the locking).
  [[nodiscard]] std::unique_lock<TCriticalSection_> LockDesignedObjectList() override {
    return FDesignedObjectList->Lock();
  }
  std::vector<ISampledMedia*> GetDrawMediaList() override;
  QRect GetVideoDCRect() override;
  bool IsShowingView(const ISampledView* aView) override;

  // The stacking position of a control among its siblings, bottom first.
  int GetConZOrder(const QWidget* Con) const override;

  // IMediaPage
  TScenePage* AsScenePage() override { return this; }
  bool IsShowPlaying() const override;
  bool CanPlayPageMedia() const override;
  TACSSoundSpectrum* SoundSpectrum() const override;
  const TMediaFaceRegistry* MediaFaces() const override;
  TDesignedObjectList* DesignedObjects() const override { return FDesignedObjectList.get(); }
  TMediaObject* WhiteBoard() const override { return MediaObject_WhiteBoard.get(); }
  // Hides every bound control of the page's media.
  void HideAllControls();

 protected:
  void DeclareProperties(TPropertyList& List) const override;

 private:
  bool isViewLocked() const;
  IPageDesignLink* designLink() const;
  // The program's settings; nullptr without a program (tests, tools).
  static const TSystemParameter* Settings();
  // The container comes first: the whiteboard and the media put their
  // controls on it as they are made.
  void createPageContainer();

  std::unique_ptr<IPageFace> FFace;
};
