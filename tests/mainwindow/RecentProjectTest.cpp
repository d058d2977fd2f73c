/*
 * Tests the recent-project list that TRecentProjectManager keeps in a caller-owned QStringList,
 * and the menu that TRecentProjectMenu builds from it. The table test adds names in turn, then
 * checks the list (oldest first) and that the save callback ran once for each addition. The menu
 * tests check newest-first numbering, doubled ampersands, the index tag on each action and the
 * enabled state. They also check how a triggered action reaches LoadProject or OnChooseProject,
 * that a rebuild follows UpdateRecentMenu, and that clicks do nothing once the manager is gone.
 */
#include <gtest/gtest.h>

#include <QAction>
#include <QMenu>

#include "business/project/uRecentProjectManager.h"
#include "views/project/uRecentProjectMenu.h"

namespace {

// One table row: Name labels the test instance, Added is passed to AddProjectFile in order, and
// Expected is the whole list afterwards.
struct TRecentCase {
  const char* Name;
  QStringList Added;
  QStringList Expected;  // oldest first
};

// Lets gtest print a failing row by its name instead of its raw bytes.
std::ostream& operator<<(std::ostream& os, const TRecentCase& c) {
  return os << c.Name;
}

class RecentProjectTable : public ::testing::TestWithParam<TRecentCase> {};

TEST_P(RecentProjectTable, KeepsTheNewestSixWithoutRepeats) {
  QStringList list;
  int saves = 0;
  // The manager works on list itself, so the test checks list directly; the callback counts calls
  // and reports success.
  TRecentProjectManager recent(list, [&] {
    ++saves;
    return true;
  });
  for (const QString& name : GetParam().Added) recent.AddProjectFile(name);
  EXPECT_EQ(list, GetParam().Expected);
  // Counts one save for each AddProjectFile call, even when the name was already present, as in
  // the repeat rows.
  EXPECT_EQ(saves, GetParam().Added.size());  // written at every change
}

// Trace of RepeatAtTheLimitKeepsSix: six distinct names fill the list, then adding /p/1.cyp again
// drops its old entry and appends it, so 2 to 6 remain with 1 last. The case and blank rows show
// that matching ignores case and surrounding blanks, and that the newest spelling is the one kept.
INSTANTIATE_TEST_SUITE_P(
    Table, RecentProjectTable,
    ::testing::Values(
        TRecentCase{
            "SevenFilesLeaveSix",
            {"/p/1.cyp", "/p/2.cyp", "/p/3.cyp", "/p/4.cyp", "/p/5.cyp", "/p/6.cyp", "/p/7.cyp"},
            {"/p/2.cyp", "/p/3.cyp", "/p/4.cyp", "/p/5.cyp", "/p/6.cyp", "/p/7.cyp"}},
        TRecentCase{"ReopenedMovesToTheEnd",
                    {"/p/a.cyp", "/p/b.cyp", "/p/a.cyp"},
                    {"/p/b.cyp", "/p/a.cyp"}},
        TRecentCase{"CaseVariantReplacesTheOldEntry",
                    {"/p/Show.cyp", "/p/b.cyp", "/P/SHOW.CYP"},
                    {"/p/b.cyp", "/P/SHOW.CYP"}},
        TRecentCase{
            "SurroundingBlanksDoNotMakeANewEntry", {"/p/a.cyp", " /p/a.cyp "}, {" /p/a.cyp "}},
        TRecentCase{
            "RepeatAtTheLimitKeepsSix",
            {"/p/1.cyp", "/p/2.cyp", "/p/3.cyp", "/p/4.cyp", "/p/5.cyp", "/p/6.cyp", "/p/1.cyp"},
            {"/p/2.cyp", "/p/3.cyp", "/p/4.cyp", "/p/5.cyp", "/p/6.cyp", "/p/1.cyp"}}),
    [](const auto& info) { return std::string(info.param.Name); });

// The list is oldest first, so the menu shows it reversed, with numbers starting at 1.
TEST(RecentProjectMenu, NewestFirstNumberedFromOneWithAmpersandsShown) {
  QStringList list{"/p/old.cyp", "/p/R&D.cyp", "/p/new.cyp"};
  TRecentProjectManager recent(list, {});
  QMenu menu;
  TRecentProjectMenu shown(recent, &menu);
  const QList<QAction*> items = menu.actions();
  ASSERT_EQ(items.size(), 3);
  EXPECT_EQ(items[0]->text(), "1 /p/new.cyp");
  EXPECT_EQ(items[1]->text(), "2 /p/R&&D.cyp");  // one "&" would be an access key
  EXPECT_EQ(items[2]->text(), "3 /p/old.cyp");
  // The first item shows /p/new.cyp, which sits at index 2 of list.
  EXPECT_EQ(items[0]->data().toInt(), 2);  // the tag is the index in the list
  EXPECT_TRUE(menu.isEnabled());

  QStringList chosen;
  // A LoadProject assigned after the menu was built is still the one a triggered action uses.
  recent.LoadProject = [&](const QString& name) {
    chosen << name;
    return true;
  };
  items[1]->trigger();
  EXPECT_EQ(chosen, QStringList{"/p/R&D.cyp"});
  EXPECT_EQ(recent.CurrentProjectFileName, "/p/R&D.cyp");
}

// When OnChooseProject is set, a click only records the choice and calls it; the load waits for
// LoadCurrentProjectFile.
TEST(RecentProjectMenu, ChoosingGoesThroughTheWindowsProtocolWhenSet) {
  QStringList list{"/p/a.cyp"};
  TRecentProjectManager recent(list, {});
  QMenu menu;
  TRecentProjectMenu shown(recent, &menu);
  int protocolRuns = 0, loads = 0;
  recent.OnChooseProject = [&] { ++protocolRuns; };
  recent.LoadProject = [&](const QString&) { return ++loads > 0; };
  menu.actions().first()->trigger();
  EXPECT_EQ(protocolRuns, 1);
  EXPECT_EQ(loads, 0);  // the protocol decides when the load runs
  EXPECT_TRUE(recent.LoadCurrentProjectFile());
  EXPECT_EQ(loads, 1);
}

// An empty list leaves the menu disabled; after seven additions and UpdateRecentMenu, six items
// show 7 down to 2.
TEST(RecentProjectMenu, RebuiltAfterChangesAndEmptyMenuIsOff) {
  QStringList list;
  TRecentProjectManager recent(list, {});
  QMenu menu;
  TRecentProjectMenu shown(recent, &menu);
  EXPECT_FALSE(menu.isEnabled());
  for (int i = 1; i <= 7; ++i) recent.AddProjectFile(QStringLiteral("/p/%1.cyp").arg(i));
  recent.UpdateRecentMenu();
  ASSERT_EQ(menu.actions().size(), 6);
  EXPECT_EQ(menu.actions().first()->text(), "1 /p/7.cyp");
  EXPECT_EQ(menu.actions().last()->text(), "6 /p/2.cyp");
}

// The manager and its menu object are destroyed before the click, so the action must not reach the
// old LoadProject.
TEST(RecentProjectMenu, MenuClicksAfterTheManagerIsGoneDoNothing) {
  QStringList list{"/p/a.cyp"};
  QMenu menu;
  int loads = 0;
  {
    TRecentProjectManager recent(list, {});
    recent.LoadProject = [&](const QString&) { return ++loads > 0; };
    TRecentProjectMenu shown(recent, &menu);
  }
  menu.actions().first()->trigger();
  EXPECT_EQ(loads, 0);
}

}  // namespace
