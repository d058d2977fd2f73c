/*
 * Builds a whole TSystem with TSystemBuild and checks its life cycle. The global Sys points at the
 * system under test and must be null once that system is freed. OnLifecycle reports each part as
 * "+Name" when it is built and "-Name" when it is freed. The start-up test saves a project in one
 * build and passes its path as the command-line argument of a second build. The TSystemRun cases
 * check the start-up choice functions on their own, without a build.
 */
#include <gtest/gtest.h>

#include <QStringList>

#include "TestHome.h"
#include "business/project/uProjectManager.h"
#include "business/project/uSaveProject.h"
#include "business/uOperation.h"
#include "business/uSystemBuild.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"

namespace {

TEST(SystemLifecycle, FreedInTheReverseOfTheBuildOrder) {
  TTestHome home;
  QStringList events;
  bool publicAliveWhileBusinessGoes = false;
  bool entityAliveWhileBusinessGoes = false;
  {
    // The inner block destroys sys at its closing brace, so every free event is recorded before
    // the lists are compared.
    auto sys = std::make_unique<TSystem>();
    Sys = sys.get();
    sys->OnLifecycle = [&](const QString& e) {
      events << e;
      // When TOperation is freed, the public and entity objects must still exist; the two flags
      // record this at that moment.
      if (e == QStringLiteral("-TOperation")) {
        publicAliveWhileBusinessGoes = Sys && Sys->FPublicObject != nullptr;
        entityAliveWhileBusinessGoes = Sys && Sys->FEntityObject != nullptr;
      }
    };
    TSystemBuild::Build(*sys, {});
    ASSERT_NE(Sys->FPublicObject, nullptr);
    ASSERT_NE(Sys->FEntityObject, nullptr);
    ASSERT_NE(Sys->FOperationObject, nullptr);
  }
  EXPECT_EQ(Sys, nullptr);

  const QStringList built = {
      "+TPublic",      "+TSystemParameter",  "+TPubConList",
      "+TException",   "+TCloseSystem",      "+TEntity",
      "+TMediaModule", "+TScenePageManager", "+TDesignedObjectManager",
      "+TOperation",   "+TSystemRun",        "+TProjectManager",
  };
  // Twelve build events and then twelve free events are expected; if the count differs, the joined
  // list is printed.
  ASSERT_EQ(events.size(), built.size() * 2) << events.join(',').toStdString();
  EXPECT_EQ(events.mid(0, built.size()), built);
  // The expected free order is the build order reversed, with "+" replaced by "-". For example,
  // +TProjectManager is built last, so -TProjectManager must come first.
  QStringList expectedFreed;
  for (auto it = built.crbegin(); it != built.crend(); ++it)
    expectedFreed << QStringLiteral("-") + it->mid(1);
  EXPECT_EQ(events.mid(built.size()), expectedFreed);
  EXPECT_TRUE(publicAliveWhileBusinessGoes);
  EXPECT_TRUE(entityAliveWhileBusinessGoes);
}

TEST(SystemLifecycle, PartlyBuiltTreeIsFreedCleanly) {
  TTestHome home;
  auto sys = std::make_unique<TSystem>();
  Sys = sys.get();
  // Only the public object is set, so freeing the system must cope with every other part being
  // null.
  sys->FPublicObject = std::make_unique<TPublic>(nullptr);
  sys.reset();
  EXPECT_EQ(Sys, nullptr);
}

// Start-up without a project shows a blank programme; with one, that
// project is opened and becomes the save target.
TEST(SystemLifecycle, StartsWithABlankProgrammeOrTheProjectNamedOnTheCommandLine) {
  TTestHome home;
  const QString project = home.file("start.cyp");
  {
    auto sys = std::make_unique<TSystem>();
    Sys = sys.get();
    TSystemBuild::Build(*sys, {});
    TScenePageManager& pages = *Sys->FEntityObject->FScenePageManager;
    ASSERT_EQ(pages.ScenePageList().Count(), 1);
    EXPECT_EQ(pages.CurrentDesignedPage->PageName, "页1");
    EXPECT_TRUE(Sys->FOperationObject->ProjectManager->ProjectFileName().isEmpty());
    pages.CurrentDesignedPage->PageName = "Opening";
    Sys->FOperationObject->ProjectManager->SetSaveProject(project);
    ASSERT_TRUE(Sys->FOperationObject->ProjectManager->Save());
  }
  auto sys = std::make_unique<TSystem>();
  Sys = sys.get();
  TSystemBuildOptions options;
  // The project path as the only argument makes the second build open that project and use it as
  // the save target.
  options.Arguments = {project};
  TSystemBuild::Build(*sys, options);
  TScenePageManager& pages = *Sys->FEntityObject->FScenePageManager;
  ASSERT_EQ(pages.ScenePageList().Count(), 1);
  EXPECT_EQ(pages.CurrentDesignedPage->PageName, "Opening");
  EXPECT_EQ(Sys->FOperationObject->ProjectManager->ProjectFileName(), project);
}

TEST(SystemRunChoice, CommandLineProjectWinsOverTheTemplate) {
  using C = TSystemRun::TStartChoice;
  const struct {
    QStringList args;
    bool templateAsked;
    C expected;
  } cases[] = {
      {{QStringLiteral("/tmp/a.cyp")}, true, C::OpenProject},
      {{QStringLiteral("/tmp/a.cyp")}, false, C::OpenProject},
      {{}, true, C::OpenMyVideoTemplate},
      {{}, false, C::BlankProgramme},
  };
  // Any project argument gives OpenProject whatever the template flag says. Without an argument,
  // the flag chooses between the template and a blank programme.
  for (const auto& c : cases) EXPECT_EQ(TSystemRun::Choose(c.args, c.templateAsked), c.expected);
}

// The welcome window offers a choice the user has already made by opening a
// project file: it shows only when the program starts on nothing.
TEST(SystemRunChoice, TheWelcomeWindowShowsOnlyWithoutAProject) {
  const struct {
    QStringList args;
    bool setting;
    bool shows;
  } cases[] = {
      {{}, true, true},
      {{}, false, false},
      {{QStringLiteral("/tmp/a.cyp")}, true, false},
      {{QStringLiteral("/tmp/a.cyp")}, false, false},
  };
  // The welcome window shows only when there is no argument and the setting is on.
  for (const auto& c : cases)
    EXPECT_EQ(TSystemRun::ShowsWelcome(c.args, c.setting), c.shows)
        << c.args.join(' ').toStdString();
}

}  // namespace
