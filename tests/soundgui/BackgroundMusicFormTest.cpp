// "选择背景音乐文件": rows moved and deleted by clicks, and what "确定"
// makes current.

#include <gtest/gtest.h>

#include <QTest>

#include "entity/media/backgroundmusic/uBackgroundMusicList.h"
#include "forms/uBackgroundMusicfrm.h"

namespace {

void Fill(TBackgroundMusicList& List, const QStringList& Paths, int Current) {
  // Loads the rows and then sets the index raw, so the -3 case starts with no valid current file.
  List.LoadSoundFiles(Paths);
  List.CurrentIndex = Current;
}

void SelectRows(TBackgroundMusicForm& Form, std::initializer_list<int> Rows) {
  // Clears the selection first, so only the given rows are selected.
  Form.lvSound->clearSelection();
  for (int row : Rows) Form.lvSound->topLevelItem(row)->setSelected(true);
}

}  // namespace

// Each case loads the list into a fresh form, clicks one button, then clicks OK to write the rows
// back. Column 0 shows the 1-based row number and column 1 the bare file name. A selection that
// includes the top row moves nothing up. Deleting at index 2 of a list that shrinks to two leaves
// 1, the last. After each action the rows must be numbered 1 to n again.
TEST(BackgroundMusicForm, MovingKeepsTheCurrentFileAndDeletingItFallsBackToItsIndexOrTheLast) {
  const QStringList paths = {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"};
  const struct {
    int Current;
    char Action;  // 'u' up, 'd' down, 'x' delete
    std::initializer_list<int> Rows;
    QStringList After;
    int NewCurrent;
  } cases[] = {
      // b (current) moves up: it stays current at its new place.
      {1, 'u', {1}, {"/m/b.mp3", "/m/a.mp3", "/m/c.mp3"}, 0},
      {0, 'd', {0}, {"/m/b.mp3", "/m/a.mp3", "/m/c.mp3"}, 1},
      // Nothing moves past an end.
      {0, 'u', {0, 1}, {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}, 0},
      {2, 'd', {2}, {"/m/a.mp3", "/m/b.mp3", "/m/c.mp3"}, 2},
      // Deleting the current file: its index when still valid, else the last.
      {1, 'x', {1}, {"/m/a.mp3", "/m/c.mp3"}, 1},
      {2, 'x', {2}, {"/m/a.mp3", "/m/b.mp3"}, 1},
      {-3, 'x', {0}, {"/m/b.mp3", "/m/c.mp3"}, 0},
  };
  for (const auto& c : cases) {
    TBackgroundMusicList list;
    Fill(list, paths, c.Current);
    TBackgroundMusicForm form;
    form.BackgroundMusicList = &list;
    form.LoadData();
    form.show();
    EXPECT_EQ(form.lvSound->topLevelItem(0)->text(0), QStringLiteral("1"));
    EXPECT_EQ(form.lvSound->topLevelItem(1)->text(1), QStringLiteral("b.mp3"));
    SelectRows(form, c.Rows);
    QPushButton* button = c.Action == 'u'   ? form.btnUp
                          : c.Action == 'd' ? form.btnDown
                                            : form.btnDelete;
    QTest::mouseClick(button, Qt::LeftButton);
    QTest::mouseClick(form.btnOk, Qt::LeftButton);
    SCOPED_TRACE(testing::Message() << "current " << c.Current << ", " << c.Action);
    EXPECT_EQ(list.Paths(), c.After);
    EXPECT_EQ(list.CurrentIndex, c.NewCurrent);
    for (int i = 0; i < form.lvSound->topLevelItemCount(); ++i)
      EXPECT_EQ(form.lvSound->topLevelItem(i)->text(0), QString::number(i + 1));
  }
}

TEST(BackgroundMusicForm, AddedFilesGoLastAndCancelChangesNothing) {
  TBackgroundMusicList list;
  Fill(list, {"/m/a.mp3"}, 0);
  TBackgroundMusicForm form;
  form.BackgroundMusicList = &list;
  form.show();
  // A negative level puts the slider at 0.
  form.SetParameter(-20);
  EXPECT_EQ(form.tbSoundLevel->value(), 0);
  form.LoadData();
  // Added files go after the existing rows.
  form.AddFiles({"/n/x.wav", "/n/y.wav"});
  EXPECT_EQ(form.RowPaths(), QStringList({"/m/a.mp3", "/n/x.wav", "/n/y.wav"}));
  // Cancel must leave the list untouched.
  QTest::mouseClick(form.btnCancel, Qt::LeftButton);
  EXPECT_EQ(list.Paths(), QStringList({"/m/a.mp3"}));
  // SaveData alone writes the rows back, and the current index stays 0.
  form.SaveData();
  EXPECT_EQ(list.Paths(), QStringList({"/m/a.mp3", "/n/x.wav", "/n/y.wav"}));
  EXPECT_EQ(list.CurrentIndex, 0);
}
