#pragma once

// A programme of test media kinds, optionally on a design panel (a plain
// container widget), with a fake show control that records what the model
// asks of it.

#include <QStringList>
#include <QWidget>
#include <memory>

#include "TestMediaKinds.h"
#include "entity/programme/uScenePageManager.h"
#include "views/designpanel/uPageFace.h"

class TFakeShowControl : public IShowControlLink {
 public:
  TPlayState State = TPlayState::Stopped;
  int SampleLocks = 0;
  int MaxSampleLocks = 0;
  int VideoPauses = 0;
  QStringList Calls;

  TPlayState PlayState() const override { return State; }
  void LockSample() override { MaxSampleLocks = std::max(MaxSampleLocks, ++SampleLocks); }
  void UnLockSample() override { --SampleLocks; }
  void PauseVideo() override { ++VideoPauses; }
  void RestoreVideo() override { --VideoPauses; }
  void SetLockedPlayingViewItem(TPageViewItem*) override { Calls << "SetLockedPlayingViewItem"; }
  void CancelLockView() override { Calls << "CancelLockView"; }
  void SetCurrentPage() override { Calls << "SetCurrentPage"; }
};

class TProgrammeFixture {
 public:
  explicit TProgrammeFixture(bool OnDesignPanel = false) {
    RegisterTestMediaKinds(Registry);
    if (OnDesignPanel) Container = std::make_unique<QWidget>();
    Pages = std::make_unique<TScenePageManager>(&Registry);
    Pages->SetShowControl(&Show);
    Pages->InitPage();
    AttachContainers();
  }
  ~TProgrammeFixture() { Pages.reset(); }

  // Every page without a container gets the design panel as its container
  // (the design panel itself stands in for the page's own panel).
  void AttachContainers() {
    if (!Container) return;
    for (int i = 0; i < Pages->ScenePageList().Count(); ++i) {
      TScenePage& page = Pages->ScenePageList().Item(i);
      if (page.PageContainer()) continue;
      page.SetFace(TPageFace::Over(Container.get()));
      if (page.MediaObject_WhiteBoard) {
        page.MediaObject_WhiteBoard->DesignedMedia.reset();
        page.MediaObject_WhiteBoard->CreateDesignedMedia(0, false, false, true);
      }
    }
  }

  TScenePage& Page(int Index) { return Pages->ScenePageList().Item(Index); }
  TScenePage& Current() { return *Pages->CurrentDesignedPage; }
  QStringList PageNames() const {
    QStringList names;
    for (int i = 0; i < Pages->ScenePageList().Count(); ++i)
      names << Pages->ScenePageList().Item(i).PageName;
    return names;
  }
  // Adds a test picture at the given rectangle to the current page.
  TTestMedia_Pic& AddPic(int Left, int Top, int Width, int Height) {
    TDesignedObject& item = Current().FDesignedObjectList->AddMedia("TTestMedia_Pic");
    auto& pic = static_cast<TTestMedia_Pic&>(*item.MediaObject);
    pic.Left = Left;
    pic.Top = Top;
    pic.Width = Width;
    pic.Height = Height;
    pic.CreateDesignedMedia(0, false, false, false);
    return pic;
  }

  TMediaObjectRegistry Registry;
  TFakeShowControl Show;
  std::unique_ptr<QWidget> Container;  // outlives the pages' controls
  std::unique_ptr<TScenePageManager> Pages;
};
