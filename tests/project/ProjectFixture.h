/*
 * Builds a complete programme for tests: a media registry, settings, a scene page manager and a
 * project manager wired to scripted dialogs, all under a private home directory. The registry is
 * filled before the page manager takes its address, and the project manager is created last
 * because it holds the pages, settings and dialogs. When a design panel is requested, every page
 * gets a face over a plain QWidget, and Load repeats this because loading replaces the pages.
 * ReadBytes, WriteBytes and ValueAfter let tests inspect the raw file.
 */
#pragma once

// A programme with its project manager, settings in a private CADMYRA_HOME,
// and dialogs that answer as scripted and record what they were asked.

#include <QByteArray>
#include <QFile>
#include <QStringList>
#include <QWidget>
#include <memory>

#include "TestHome.h"
#include "business/project/uIProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "common/params/uSystemParameter.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/programme/uScenePageManager.h"
#include "model/TestMediaKinds.h"
#include "views/designpanel/uPageFace.h"
#include "views/media/uRegisterMediaFaces.h"

// The test sets answers beforehand, and an empty answer behaves as a cancelled dialog. SaveAsked
// counts how often a save name was requested, and Messages and Hints record every text shown.
class TScriptedDialogs : public IProjectDialogs {
 public:
  QString OpenAnswer;
  QString SaveAnswer;
  int SaveAsked = 0;
  QStringList Messages;
  QStringList Hints;

  QString OpenProjectFile() override { return OpenAnswer; }
  QString SaveProjectFile(const QString&) override {
    ++SaveAsked;
    return SaveAnswer;
  }
  void ShowMessage(const QString& Text) override { Messages << Text; }
  void OutHint(const QString& Hint) override { Hints << Hint; }
  void SetBusy(bool) override {}
};

enum class TKinds { TestDoubles, Real };

class TProjectFixture {
 public:
  // Real registers the program's media kinds and their faces. TestDoubles registers the test kinds
  // and no faces.
  explicit TProjectFixture(TKinds Kinds = TKinds::TestDoubles, bool OnDesignPanel = false) {
    if (Kinds == TKinds::Real)
      RegisterMediaObjectClasses(Registry);
    else
      RegisterTestMediaKinds(Registry);
    Settings = std::make_unique<TSystemParameter>();
    if (OnDesignPanel) Container = std::make_unique<QWidget>();
    Pages = std::make_unique<TScenePageManager>(&Registry);
    if (Kinds == TKinds::Real) RegisterMediaFaces(Pages->MediaFaces);
    Projects = std::make_unique<TProjectManager>(*Pages, Settings.get(), Dialogs);
    Pages->InitPage();
    AttachContainer();
  }
  // Projects goes first because it refers to the pages, settings and dialogs. The member order
  // below then lets the registry and container outlive the pages that point at them.
  ~TProjectFixture() {
    Projects.reset();
    Pages.reset();
  }

  // Does nothing without a container. A whiteboard that already has designed media keeps it, so
  // repeated calls create none twice.
  void AttachContainer() {
    if (!Container) return;
    for (int i = 0; i < Pages->ScenePageList().Count(); ++i) {
      TScenePage& page = Pages->ScenePageList().Item(i);
      page.SetFace(TPageFace::Over(Container.get()));
      if (page.MediaObject_WhiteBoard && !page.MediaObject_WhiteBoard->DesignedMedia)
        page.MediaObject_WhiteBoard->CreateDesignedMedia(0, false, false, true);
    }
  }

  TScenePage& Current() { return *Pages->CurrentDesignedPage; }
  QString File(const QString& Name) const { return Home.file(Name); }
  bool SaveAs(const QString& FileName) {
    Projects->SetSaveProject(FileName);
    return Projects->Save();
  }
  TLoadResult Load(const QString& FileName) {
    // Calls the loader directly rather than TProjectManager::Load, then gives faces to the pages
    // the load produced.
    TLoadResult r = Projects->LoadProject.LoadProject(FileName);
    AttachContainer();
    return r;
  }

  // Declared first, so the home directory outlives every other member.
  TTestHome Home;
  TMediaObjectRegistry Registry;
  std::unique_ptr<TSystemParameter> Settings;
  TScriptedDialogs Dialogs;
  std::unique_ptr<QWidget> Container;
  std::unique_ptr<TScenePageManager> Pages;
  std::unique_ptr<TProjectManager> Projects;
};

// A missing or unreadable file yields an empty array, which the tests then see as a mismatch.
inline QByteArray ReadBytes(const QString& FileName) {
  QFile f(FileName);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

inline bool WriteBytes(const QString& FileName, const QByteArray& Data) {
  QFile f(FileName);
  // A short write counts as a failure.
  return f.open(QIODevice::WriteOnly) && f.write(Data) == Data.size();
}

// The bytes that follow a stored property name (its length byte and text).
inline QByteArray ValueAfter(const QByteArray& Data, const QByteArray& Name, int Count) {
  QByteArray key;
  key.append(char(Name.size()));
  key.append(Name);
  const int at = Data.indexOf(key);
  return at < 0 ? QByteArray() : Data.mid(at + key.size(), Count);
}
