/*
 * Drives the picture-group editor through its widgets as a user would. Each test fills the
 * fixture's list, opens the form, clicks rows and captioned buttons, and checks the rows,
 * selection and effect chooser. After "确定" or "取消" it checks what the list and the form's settings
 * hold. Edits stay in the form's row copies until "确定" writes them back, and "取消" leaves both the
 * list and the settings as they were. Parameterised suites cover moving rows, where the current
 * picture ends up, and which pause texts are accepted or refused.
 */
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <QTreeWidget>
#include <functional>

#include "ImageExListFixture.h"
#include "ModalDialogs.h"
#include "common/components/picshow/uPicShowEffects.h"
#include "views/media/picex/uPicShowPreview.h"

namespace {

using TEdit = std::function<void(ImageExListFixture&)>;

// Styles 0, 7 and 150 show how numbers map to names: 0 shows the random effect, and n shows
// Names()[n - 1], so 7 gives Names()[6] and 150 gives Names()[149].
TEST_F(ImageExListFixture, LoadsEveryPictureWithItsEffectAndSelectsTheLast) {
  FillList({"a.png", "b.png", "c.png"}, {0, 7, 150});
  Open();
  EXPECT_EQ(Form->windowTitle(), QStringLiteral("选择图片组"));
  QTreeWidget* list = Form->List();
  const QStringList captions = {"序号", "图片名称", "显示特效", "图片路径"};
  for (int c = 0; c < captions.size(); ++c) EXPECT_EQ(list->headerItem()->text(c), captions[c]);
  EXPECT_EQ(RowNumbers(), QStringList({"1", "2", "3"}));
  EXPECT_EQ(RowNames(), QStringList({"a.png", "b.png", "c.png"}));
  const QStringList effects = {TPicShowEffects::RandomEffectName(), TPicShowEffects::Names()[6],
                               TPicShowEffects::Names()[149]};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(list->topLevelItem(i)->text(TImageExListFrom::ColEffect), effects[i]);
    EXPECT_EQ(list->topLevelItem(i)->text(TImageExListFrom::ColPath), List.Item(i).ImagePath);
    // The rows hold copies that remember where they came from.
    ASSERT_NE(Form->RowItem(i), nullptr);
    // The row item must be a separate object from the list's item; Tag holds the list index it was
    // copied from.
    EXPECT_NE(Form->RowItem(i), &List.Item(i));
    EXPECT_EQ(Form->RowItem(i)->Tag, i);
  }
  // Loading selects the last row, here row 2 of three.
  EXPECT_EQ(SelectedRows(), QList<int>({2}));
  // The chooser sits over the selected row's effect cell, showing its effect.
  QComboBox* chooser = Form->EffectChooser();
  ASSERT_TRUE(chooser->isVisible());
  // One entry per effect plus one for the random effect.
  EXPECT_EQ(chooser->count(), TPicShowEffects::EffectCount + 1);
  EXPECT_EQ(chooser->currentText(), effects[2]);
  // The chooser's left edge, top and width must match the effect cell of the selected row.
  EXPECT_EQ(chooser->x(), list->header()->sectionViewportPosition(TImageExListFrom::ColEffect));
  EXPECT_EQ(chooser->y(), list->visualItemRect(list->topLevelItem(2)).top());
  EXPECT_EQ(chooser->width(), list->header()->sectionSize(TImageExListFrom::ColEffect));
  EXPECT_FALSE(Form->AutoModelBox()->isChecked());
  EXPECT_TRUE(Form->EnableEffectBox()->isChecked());
  // The pause of 3 set by Open is shown as text.
  EXPECT_EQ(Form->PauseTimeEdit()->text(), QStringLiteral("3"));
}

// Forty rows make the list scroll, so the chooser must follow row 30 when the scroll bar is at its
// maximum, at 5 and at 0.
TEST_F(ImageExListFixture, ChooserStaysOnItsRowWhileTheListScrolls) {
  QStringList names;
  for (int i = 0; i < 40; ++i) names << QStringLiteral("p%1.png").arg(i);
  FillList(names);
  Open();
  ClickRow(30);
  QTreeWidget* list = Form->List();
  QComboBox* chooser = Form->EffectChooser();
  ASSERT_TRUE(chooser->isVisible());
  for (int value : {list->verticalScrollBar()->maximum(), 5, 0}) {
    list->verticalScrollBar()->setValue(value);
    EXPECT_EQ(chooser->y(), list->visualItemRect(list->topLevelItem(30)).top()) << value;
  }
  // Widening a column moves the cells: the chooser goes until the next click.
  list->header()->resizeSection(TImageExListFrom::ColName, 120);
  // A column resize hides the chooser instead of moving it.
  EXPECT_FALSE(chooser->isVisible());
  ClickRow(30);
  EXPECT_TRUE(chooser->isVisible());
  EXPECT_EQ(chooser->x(), list->header()->sectionViewportPosition(TImageExListFrom::ColEffect));
}

// Samples the grabbed viewport: rows 0 and 1 alternate between two colours, and row 2, selected on
// load, is painted blue.
TEST_F(ImageExListFixture, RowsAlternateTheirColoursAndTheSelectedRowIsBlue) {
  FillList({"a.png", "b.png", "c.png"});
  Open();
  QTreeWidget* list = Form->List();
  // Lets pending paint events run so the grab shows the finished list.
  QApplication::processEvents();
  const QImage shot = list->viewport()->grab().toImage();
  // Right end of the number cell, clear of the digit and the grid line.
  const int x = list->header()->sectionSize(TImageExListFrom::ColNumber) - 6;
  // Reads the pixel at the vertical centre of the row, in the sampled column.
  auto colourOfRow = [&](int Row) {
    return QColor(shot.pixel(x, list->visualItemRect(list->topLevelItem(Row)).center().y()));
  };
  EXPECT_EQ(colourOfRow(0), QColor(254, 227, 222));
  EXPECT_EQ(colourOfRow(1), QColor(221, 227, 251));
  EXPECT_EQ(colourOfRow(2), QColor(49, 106, 197));
}

// New pictures are appended in the order the dialog returns them. They get style 0 (the random
// effect) and Tag -1, which marks them as not from the list.
TEST_F(ImageExListFixture, AddedPicturesFollowTheListAndOkWritesThemBack) {
  FillList({"a.png", "b.png"}, {4, 5});
  Open();
  const QString red = Picture(QStringLiteral("new red.png"), Qt::red);
  const QString blue = Picture(QStringLiteral("new blue.png"), Qt::blue);
  AddThroughDialog({blue, red});
  EXPECT_EQ(RowNames(), QStringList({"a.png", "b.png", "new blue.png", "new red.png"}));
  EXPECT_EQ(RowNumbers(), QStringList({"1", "2", "3", "4"}));
  QTreeWidget* list = Form->List();
  for (int i : {2, 3}) {
    EXPECT_EQ(list->topLevelItem(i)->text(TImageExListFrom::ColEffect),
              TPicShowEffects::RandomEffectName());
    EXPECT_EQ(Form->RowItem(i)->EffectStyle, 0);
    EXPECT_EQ(Form->RowItem(i)->Tag, -1);
  }
  // The last new row joins the selection that was there.
  EXPECT_EQ(SelectedRows(), QList<int>({1, 3}));
  // Both the selection and the current item move to the last added row.
  EXPECT_EQ(list->currentItem(), list->topLevelItem(3));
  // The list has the window's focus (the window gets it back from the
  // file dialog a moment later).
  EXPECT_EQ(Form->focusWidget(), list);
  // Nothing reaches the list before "确定".
  EXPECT_EQ(ListNames(), QStringList({"a.png", "b.png"}));

  // Only now does the list change: the new items get style 0, and the old ones keep 4 and 5.
  Click("确定");
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->result(), QDialog::Accepted);
  EXPECT_EQ(ListNames(), QStringList({"a.png", "b.png", "new blue.png", "new red.png"}));
  EXPECT_EQ(ListStyles(), std::vector<int>({4, 5, 0, 0}));
  EXPECT_EQ(List.Item(3).ImagePath, red);
  // The media's own items carry no editor tag.
  for (int i = 0; i < List.Count(); ++i) EXPECT_EQ(List.Item(i).Tag, 0);
}

TEST_F(ImageExListFixture, CancelledDialogAddsNothing) {
  FillList({"a.png"});
  Open();
  // Count() of 1 proves exactly one modal dialog (the file dialog) opened.
  TModalDialogWatcher watcher;  // closes the dialog as "取消" does
  Click("新增图片");
  EXPECT_EQ(watcher.Count(), 1);
  EXPECT_EQ(RowNames(), QStringList({"a.png"}));
}

// Rows 0 and 2 are selected with a Ctrl-click and deleted together. The remaining rows are
// renumbered 1, 2, and their styles 2 and 4 travel with them to the list.
TEST_F(ImageExListFixture, DeletingSelectedRowsRenumbersTheRest) {
  FillList({"a.png", "b.png", "c.png", "d.png"}, {1, 2, 3, 4});
  Open();
  ClickRow(0);
  ClickRow(2, Qt::ControlModifier);
  ASSERT_EQ(SelectedRows(), QList<int>({0, 2}));
  Click("删除图片");
  EXPECT_EQ(RowNames(), QStringList({"b.png", "d.png"}));
  EXPECT_EQ(RowNumbers(), QStringList({"1", "2"}));
  EXPECT_FALSE(Form->EffectChooser()->isVisible());
  Click("确定");
  EXPECT_EQ(ListNames(), QStringList({"b.png", "d.png"}));
  EXPECT_EQ(ListStyles(), std::vector<int>({2, 4}));
}

// Moving the selected rows: the pictures keep their effects as they move,
// and a block at the edge it moves towards stays where it is.
struct TMoveCase {
  // Name is shown by PrintTo and used as the instance name.
  const char* Name;
  // Rows clicked in order: the first plainly, the rest with Ctrl.
  QList<int> Selected;
  // Caption of the move button to press.
  const char* Button;
  // Expected file order of the rows and, after "确定", of the list.
  QStringList Order;
  // Expected selection after the move.
  QList<int> SelectedAfter;
};

// Lets gtest print a case by its name instead of its raw bytes.
void PrintTo(const TMoveCase& c, std::ostream* os) {
  *os << c.Name;
}

class MoveRows : public ImageExListFixture, public ::testing::WithParamInterface<TMoveCase> {};

// FillList gave a, b, c, d the styles 1 to 4, so a moved picture must keep the style matching its
// letter.
TEST_P(MoveRows, MovesTheSelectedBlockOnePlace) {
  const TMoveCase& c = GetParam();
  FillList({"a.png", "b.png", "c.png", "d.png"}, {1, 2, 3, 4});
  Open();
  for (int i = 0; i < c.Selected.size(); ++i)
    ClickRow(c.Selected[i], i == 0 ? Qt::NoModifier : Qt::ControlModifier);
  ASSERT_EQ(SelectedRows(), c.Selected);
  Click(c.Button);
  EXPECT_EQ(RowNames(), c.Order);
  EXPECT_EQ(RowNumbers(), QStringList({"1", "2", "3", "4"}));
  EXPECT_EQ(SelectedRows(), c.SelectedAfter);
  Click("确定");
  EXPECT_EQ(ListNames(), c.Order);
  std::vector<int> styles;
  // For example, "c.png" gives 'c' - 'a' + 1 = 3.
  for (const QString& name : c.Order) styles.push_back(name.at(0).unicode() - 'a' + 1);
  EXPECT_EQ(ListStyles(), styles);
}

// GapsUp moves b and d up one place each, giving b, a, d, c. FirstAmongUp and LastAmongDown show
// that nothing moves at all once any selected row sits at the edge, not even the rows away from
// it.
INSTANTIATE_TEST_SUITE_P(
    ListEditor, MoveRows,
    ::testing::Values(
        TMoveCase{"OneUp", {2}, "向上", {"a.png", "c.png", "b.png", "d.png"}, {1}},
        TMoveCase{"OneDown", {1}, "向下", {"a.png", "c.png", "b.png", "d.png"}, {2}},
        TMoveCase{"BlockUp", {1, 2}, "向上", {"b.png", "c.png", "a.png", "d.png"}, {0, 1}},
        TMoveCase{"BlockDown", {1, 2}, "向下", {"a.png", "d.png", "b.png", "c.png"}, {2, 3}},
        TMoveCase{"GapsUp", {1, 3}, "向上", {"b.png", "a.png", "d.png", "c.png"}, {0, 2}},
        TMoveCase{"FirstAmongUp", {0, 2}, "向上", {"a.png", "b.png", "c.png", "d.png"}, {0, 2}},
        TMoveCase{"LastAmongDown", {1, 3}, "向下", {"a.png", "b.png", "c.png", "d.png"}, {1, 3}}),
    [](const auto& info) { return std::string(info.param.Name); });

// Index 0 of the chooser is the random effect, so two Down keys reach index 2, which shows
// Names()[1] and is saved as style 2.
TEST_F(ImageExListFixture, EffectChosenForARowIsSavedAsItsNumber) {
  FillList({"a.png", "b.png", "c.png"}, {0, 0, 0});
  Open();
  ClickRow(1);
  QComboBox* chooser = Form->EffectChooser();
  ASSERT_TRUE(chooser->isVisible());
  QTreeWidget* list = Form->List();
  EXPECT_EQ(chooser->y(), list->visualItemRect(list->topLevelItem(1)).top());
  EXPECT_EQ(chooser->currentIndex(), 0);
  // Two steps down the list: the second effect.
  chooser->setFocus();
  QTest::keyClick(chooser, Qt::Key_Down);
  QTest::keyClick(chooser, Qt::Key_Down);
  EXPECT_EQ(list->topLevelItem(1)->text(TImageExListFrom::ColEffect), TPicShowEffects::Names()[1]);
  // The row is previewed with that effect.
  EXPECT_EQ(Form->Preview()->PicShowEx().Style(), 2);
  // Choosing an effect starts the preview's transition at once.
  EXPECT_TRUE(Form->Preview()->Busy());
  Click("确定");
  EXPECT_EQ(ListStyles(), std::vector<int>({0, 2, 0}));
}

// Styles -1 and 999, and a name missing from the table, all come back as -1. The saved value
// follows the row's text, not the number it was loaded with.
TEST_F(ImageExListFixture, EffectNamesNotInTheTableAreSavedAsMinusOne) {
  FillList({"a.png", "b.png", "c.png"}, {-1, 3, 0});
  {
    // The list is changed only while holding its lock, released at the end of the block.
    auto guard = List.Lock();
    List.Item(2).EffectStyle = 999;
  }
  Open();
  // Style -1 loads as an empty effect cell.
  EXPECT_EQ(Form->List()->topLevelItem(0)->text(TImageExListFrom::ColEffect), QString());
  // A name from elsewhere (an older table) is no effect of this one.
  Form->List()->topLevelItem(1)->setText(TImageExListFrom::ColEffect, QStringLiteral("百叶窗X"));
  Click("确定");
  EXPECT_EQ(ListStyles(), std::vector<int>({-1, -1, -1}));
}

// Open(1) sets the current index to 1. The test then adds, deletes and moves rows and flips both
// boxes before "取消", and each must be undone.
TEST_F(ImageExListFixture, CancelLeavesListAndSettingsAsTheyWere) {
  FillList({"a.png", "b.png", "c.png"}, {1, 2, 3});
  Open(1);
  const QString extra = Picture(QStringLiteral("x.png"));
  AddThroughDialog({extra});
  ClickRow(0);
  Click("删除图片");
  ClickRow(1);
  Click("向上");
  Form->AutoModelBox()->click();
  Form->EnableEffectBox()->click();
  Click("取消");
  EXPECT_EQ(Form->result(), QDialog::Rejected);
  EXPECT_EQ(ListNames(), QStringList({"a.png", "b.png", "c.png"}));
  EXPECT_EQ(ListStyles(), std::vector<int>({1, 2, 3}));
  EXPECT_EQ(Form->CurrentIndex, 1);
  EXPECT_FALSE(Form->AutoModel);
  EXPECT_TRUE(Form->EnableEffect);
}

// Where the current picture is after editing: the same file when it is
// still there; otherwise the old place, within the list.
struct TCurrentCase {
  // Name is shown by PrintTo and used as the instance name.
  const char* Name;
  // Number of pictures, named a.png, b.png, … in order.
  int Count;
  // CurrentIndex given to Open.
  int Current;
  // Edits done before "确定".
  TEdit Edit;
  // CurrentIndex expected after "确定".
  int Expected;
};

void PrintTo(const TCurrentCase& c, std::ostream* os) {
  *os << c.Name;
}

class CurrentPicture : public ImageExListFixture,
                       public ::testing::WithParamInterface<TCurrentCase> {};

// Builds Count pictures named a.png onwards, opens on Current, runs the edit and checks where "确定"
// leaves CurrentIndex.
TEST_P(CurrentPicture, FollowsItsFile) {
  const TCurrentCase& c = GetParam();
  QStringList names;
  for (int i = 0; i < c.Count; ++i) names << QStringLiteral("%1.png").arg(QChar('a' + i));
  FillList(names);
  Open(c.Current);
  c.Edit(*this);
  Click("确定");
  EXPECT_EQ(Form->CurrentIndex, c.Expected);
}

INSTANTIATE_TEST_SUITE_P(
    ListEditor, CurrentPicture,
    ::testing::Values(TCurrentCase{"ThirdMovedToTheTop", 4, 2,
                                   [](ImageExListFixture& f) {
                                     // c.png, current at row 2, is moved up twice to row 0, and
                                     // the index follows it there.
                                     f.ClickRow(2);
                                     f.Click("向上");
                                     f.Click("向上");
                                   },
                                   0},
                      TCurrentCase{"RowAboveDeleted", 4, 2,
                                   [](ImageExListFixture& f) {
                                     // Deleting a.png moves the current c.png from row 2 to row 1.
                                     f.ClickRow(0);
                                     f.Click("删除图片");
                                   },
                                   1},
                      TCurrentCase{"CurrentDeletedOldPlaceStillInside", 4, 1,
                                   [](ImageExListFixture& f) {
                                     // The current row 1 is deleted; three rows remain, so the old
                                     // place 1 is still inside and kept.
                                     f.ClickRow(1);
                                     f.Click("删除图片");
                                   },
                                   1},
                      TCurrentCase{"CurrentDeletedWasLast", 4, 3,
                                   [](ImageExListFixture& f) {
                                     // The current last row is deleted; place 3 is now outside, so
                                     // the index becomes the new last row, 2.
                                     f.ClickRow(3);
                                     f.Click("删除图片");
                                   },
                                   2},
                      TCurrentCase{"EverythingDeleted", 2, 0,
                                   [](ImageExListFixture& f) {
                                     // Both rows go, so no picture is current: -1.
                                     f.ClickRow(0);
                                     f.ClickRow(1, Qt::ControlModifier);
                                     f.Click("删除图片");
                                   },
                                   -1},
                      // A new picture (Tag -1) is never taken for a current one.
                      TCurrentCase{"NegativeIndexWithNewPicture", 2, -1,
                                   [](ImageExListFixture& f) {
                                     // With current -1, two old rows and one new row, the result
                                     // is 0, the first row.
                                     f.AddThroughDialog({f.Picture(QStringLiteral("new.png"))});
                                   },
                                   0},
                      TCurrentCase{"IndexBeyondTheList", 3, 7, [](ImageExListFixture&) {}, 2}),
    [](const auto& info) { return std::string(info.param.Name); });

// A pause the editor cannot take: a message, the window stays open and
// nothing is changed.
class BadPauseTime : public ImageExListFixture,
                     public ::testing::WithParamInterface<const char*> {};

// Auto mode is turned on, row 0 is deleted, and a bad pause is typed. "确定" must then show one "提示"
// message naming the pause field. The form must stay open with the list, current index, mode and
// pause of 3 unchanged. Typing "5" afterwards lets the same deletion and settings through.
TEST_P(BadPauseTime, IsRefusedAndChangesNothing) {
  FillList({"a.png", "b.png"}, {1, 2});
  Open(1);
  Form->AutoModelBox()->click();
  ClickRow(0);
  Click("删除图片");
  Form->PauseTimeEdit()->setText(QString::fromUtf8(GetParam()));
  QString hint;
  {
    // The callback reads the message text from its lblHint label while the message box is open.
    TModalDialogWatcher watcher([&](QWidget* w) {
      if (auto* label = w->findChild<QLabel*>(QStringLiteral("lblHint"))) hint = label->text();
    });
    Click("确定");
    // Exactly one modal window opened, titled "提示".
    EXPECT_EQ(watcher.Titles(), QStringList({"提示"}));
  }
  EXPECT_TRUE(hint.contains(QStringLiteral("图像停顿时间"))) << hint.toStdString();
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(ListNames(), QStringList({"a.png", "b.png"}));
  EXPECT_EQ(Form->CurrentIndex, 1);
  EXPECT_FALSE(Form->AutoModel);
  EXPECT_EQ(Form->AutoModel_PauseTime, 3);

  // Corrected, the same edit goes through.
  Form->PauseTimeEdit()->setText(QStringLiteral("5"));
  Click("确定");
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(ListNames(), QStringList({"b.png"}));
  EXPECT_TRUE(Form->AutoModel);
  EXPECT_EQ(Form->AutoModel_PauseTime, 5);
}

// Refused: empty text, zero in any spelling, negatives, letters, decimals and a number with a unit
// after it.
INSTANTIATE_TEST_SUITE_P(ListEditor, BadPauseTime,
                         ::testing::Values("", "0", "000", "-5", "abc", "1.5", "3秒"));

struct TPauseCase {
  // Text put into the pause edit.
  const char* Typed;
  // Whether the automatic mode box is turned on first.
  bool AutoMode;
  // Expected AutoModel_PauseTime after "确定".
  int Saved;
};

class PauseTime : public ImageExListFixture, public ::testing::WithParamInterface<TPauseCase> {};

// Accepted text is trimmed and read with leading zeros, so " 0012 " saves 12. Values over 3600 are
// clamped to 3600. With the mode off no message appears: "abc" keeps 3, but "8" is still saved as
// 8.
TEST_P(PauseTime, IsSavedInWholeSecondsUpToAnHour) {
  FillList({"a.png"});
  Open();
  if (GetParam().AutoMode) Form->AutoModelBox()->click();
  Form->PauseTimeEdit()->setText(QString::fromUtf8(GetParam().Typed));
  TModalDialogWatcher watcher;
  Click("确定");
  // No modal window opened, so the value was taken without a message.
  EXPECT_EQ(watcher.Count(), 0);
  EXPECT_FALSE(Form->isVisible());
  EXPECT_EQ(Form->AutoModel, GetParam().AutoMode);
  EXPECT_EQ(Form->AutoModel_PauseTime, GetParam().Saved);
}

INSTANTIATE_TEST_SUITE_P(ListEditor, PauseTime,
                         ::testing::Values(TPauseCase{"7", true, 7}, TPauseCase{" 0012 ", true, 12},
                                           TPauseCase{"3600", true, 3600},
                                           TPauseCase{"3601", true, 3600},
                                           TPauseCase{"99999999", true, 3600},
                                           // Hidden without the automatic mode: the
                                           // pause stays what it was.
                                           TPauseCase{"abc", false, 3}, TPauseCase{"8", false, 8}));

// The pause edit and its two labels show only while the automatic mode box is checked.
TEST_F(ImageExListFixture, PauseControlsShowOnlyWithTheAutomaticMode) {
  FillList({"a.png"});
  Open();
  auto shown = [this] {
    // Counts the visible controls as a number, 0 to 3: the edit plus each matching visible label.
    int visible = Form->PauseTimeEdit()->isVisible();
    for (QLabel* label : Form->findChildren<QLabel*>())
      if (label->text() == QStringLiteral("图像停顿时间") ||
          label->text() == QStringLiteral("[秒]"))
        visible += label->isVisible();
    return visible;
  };
  EXPECT_EQ(shown(), 0);
  Form->AutoModelBox()->click();
  EXPECT_EQ(shown(), 3);
  Form->AutoModelBox()->click();
  EXPECT_EQ(shown(), 0);
}

}  // namespace
