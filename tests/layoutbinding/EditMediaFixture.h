/*
 * Scaffolding for the editing tests. TTestDesignedMedia shows a designed media as a label on the
 * design panel and lets the test decide when it counts as stopped. EditMediaFixture builds a
 * window holding the design panel and an outside line edit, and starts a blank page. It loads the
 * layout library and runs it on that panel with the page's media. It then builds a TEditMedia
 * whose panel callbacks only count calls. AddMedia, Select and StackingOrder then act through the
 * library.
 */
#pragma once

#include <gtest/gtest.h>

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QTest>
#include <algorithm>
#include <atomic>
#include <memory>
#include <vector>

#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/mediamodule/uMediaModule.h"
#include "entity/programme/uDesignedObjectManager.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"
#include "layoutbinding/uLayOutConDLL.h"
#include "views/designpanel/uMediaControlFace.h"
#include "views/ideedit/uEditMedia.h"

// A designed media whose control is a label on the design panel and whose
// stop the test releases.
class TTestDesignedMedia : public TDesignedMedia {
 public:
  TTestDesignedMedia(TMediaObject* owner, QWidget* panel, const QRect& bounds)
      : TDesignedMedia(owner), Label(new QLabel(panel)) {
    // Parented to the design panel, so it is deleted with the panel unless it is deleted sooner;
    // Label, a QPointer, then turns null.
    Label->setGeometry(bounds);
    Label->show();
    AttachFace(std::make_unique<TMediaControlFace>(*this, Label, Label, true));
  }
  // Undoes the face attached in the constructor before the base is destroyed.
  ~TTestDesignedMedia() override { DetachFace(); }
  void Hide() override {
    TDesignedMedia::Hide();
    Label->hide();
  }
  void Show(bool IsSetVisible) override {
    TDesignedMedia::Show(IsSetVisible);
    Label->show();
  }
  // Deletion waits while this is false; it defaults to true, so media count as stopped at once
  // unless a test holds them.
  bool IsSafeStopped() override { return Stopped.load(); }

  QPointer<QLabel> Label;
  std::atomic<bool> Stopped{true};
};

// The program's editing objects on a real, running layout library: a window
// with the design panel, one blank page, the library bound to the page's
// media and the input forwarded by the application object.
class EditMediaFixture : public ::testing::Test {
 protected:
  EditMediaFixture() {
    Window.resize(640, 480);
    Panel = new QWidget(&Window);
    Panel->setObjectName(QStringLiteral("pnlDesign"));
    Panel->setGeometry(0, 0, 600, 400);
    Outside = new QLineEdit(&Window);
    Outside->setGeometry(0, 420, 200, 24);
    Window.show();
    QApplication::setActiveWindow(&Window);
    // Fails early if the window never becomes active; the deletion tests show that commands are
    // dropped while it is inactive.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));

    Entity.ScenePageManager()->InitPage();
    // Registered before the library and editor start using them; the destructor removes them only
    // after both are gone.
    App()->AddApplicationEvents(&LibraryEvents);
    App()->AddApplicationEvents(&IDEEvents);
    Dll = std::make_unique<TLayOutConDLL>(TLayOutConDLL::DefaultLibraryPath(),
                                          [this](const QString& text) { Errors << text; });
    EXPECT_TRUE(Dll->IsBound());
    Dll->DllRun(&Window, Panel, &LibraryEvents.Events(), Entity._MediaModule,
                Entity._IDesignedObject);

    TEditMediaContext context;
    context.LayOutConDLL = Dll.get();
    context.DesignedObject = Designed();
    context.MediaModule = Entity.MediaModule();
    context.ScenePages = Entity.ScenePageManager();
    context.MainForm = &Window;
    context.DesignPanel = Panel;
    // Counters stand in for the property and action panels, so tests can tell when each was asked
    // to refresh.
    context.ReadMediaData = [this](const std::shared_ptr<TMediaData>&) { ++PropertyReads; };
    context.SelectMediaActPanel = [this](TMediaObject*) { ++ActPanelSelects; };
    TIDEMessage::TLinks links;
    links.ScenePages = Entity.ScenePageManager();
    links.MainForm = &Window;
    // Read at each call, so a test can flip LoadingProject at any time.
    links.IsLoadingProject = [this] { return LoadingProject; };
    links.OnMouseClick = [this](QPoint, QObject*) { ++HostClicks; };
    Edit = std::make_unique<TEditMedia>(std::move(context), &IDEEvents, std::move(links));
  }

  ~EditMediaFixture() override {
    // Editor, then library, then the event objects: the reverse of construction.
    Edit.reset();
    Dll.reset();
    App()->RemoveApplicationEvents(&LibraryEvents);
    App()->RemoveApplicationEvents(&IDEEvents);
  }

  static TCadmyraApplication* App() { return qobject_cast<TCadmyraApplication*>(qApp); }
  TDesignedObjectManager* Designed() { return Entity.DesignedObjectManager(); }
  TDesignedObjectList* List() { return Designed()->GetCurrentDesignedObjectList(); }

  // A text media on the current page with a label control, bound to the
  // library.
  TTestDesignedMedia* AddMedia(const QRect& bounds) {
    // The new media object owns the test designed media, so the returned pointer lives as long as
    // the item stays in the list.
    TDesignedObject* item = Designed()->AddMedia(QStringLiteral("TMediaObject_Text"));
    EXPECT_NE(item, nullptr);
    TMediaObject* media = item->MediaObject.get();
    auto designed = std::make_unique<TTestDesignedMedia>(media, Panel, bounds);
    TTestDesignedMedia* result = designed.get();
    media->DesignedMedia = std::move(designed);
    // Registers the label control with the library so it can be dragged and selected.
    EXPECT_NE(Dll->AddDragCon(result->BindCon(), result), nullptr);
    return result;
  }

  void Select(std::initializer_list<TTestDesignedMedia*> media) {
    // Replaces the library's selection with exactly these media, in the order given.
    Dll->ClearActiveCon();
    for (TTestDesignedMedia* m : media) Dll->AddActiveCon(m->BindCon());
  }

  // The library's stacking order of the media, bottom first.
  std::vector<TTestDesignedMedia*> StackingOrder(std::vector<TTestDesignedMedia*> media) {
    // Refreshes the library's ranks first so the sort reads the current stacking.
    Dll->UpdateZOrderConsList();
    std::sort(media.begin(), media.end(), [this](auto* a, auto* b) {
      return Dll->GetConZOrder(a->BindCon()) < Dll->GetConZOrder(b->BindCon());
    });
    return media;
  }

  QWidget Window;
  QWidget* Panel = nullptr;
  QLineEdit* Outside = nullptr;
  TEntity Entity;
  TApplicationEvents LibraryEvents;
  TApplicationEvents IDEEvents;
  QStringList Errors;
  std::unique_ptr<TLayOutConDLL> Dll;
  std::unique_ptr<TEditMedia> Edit;
  int PropertyReads = 0;
  int ActPanelSelects = 0;
  int HostClicks = 0;
  bool LoadingProject = false;
};
