/*
 * Tests the page-flip text view's own rows against a model that counts RefreshMedia calls.
 * RollTextRows builds that model with three strings, automatic play on and a five-second pause,
 * and shows it once in SetUp; each test then works on the rows of that view. The list tests press
 * the ellipsis button and act inside the modal form through a dialog watcher. The pause tests type
 * or post values and read back the clamped result. The automatic play test drives SetAutoModel
 * directly and then through the row.
 */
#include <QLineEdit>
#include <QTreeWidget>
#include <functional>

#include "ModalDialogs.h"
#include "PropertyViewsFixture.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "forms/uInputTextListfrm.h"
#include "views/property/views/uPropertyView_RollText.h"

namespace {

// A page-flip text that counts how often the panel asked it to redraw.
class TCountingRollText : public TMediaObject_RollText {
 public:
  // Counts, then calls the base so the media still redraws; tests read Refreshes to see how many
  // edit cycles an action ran.
  void RefreshMedia() override {
    ++Refreshes;
    TMediaObject_RollText::RefreshMedia();
  }
  int Refreshes = 0;
};

class RollTextRows : public PropertyViewsFixture {
 protected:
  void SetUp() override {
    PropertyViewsFixture::SetUp();
    // Show picks the view through the bag; the dynamic_cast below checks that even this subclass
    // gets the page-flip view.
    Media = CreateMediaObject<TCountingRollText>();
    Media->TextList.Strings = {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")};
    // Automatic play on, so the pause row is visible from the start.
    Media->AutoModel = true;
    Media->AutoModel_PauseTime = 5;
    RollView = dynamic_cast<TPropertyView_RollText*>(Show(*Media));
    // A fatal failure in SetUp ends SetUp, and gtest then does not run the test body.
    ASSERT_NE(RollView, nullptr);
  }
  std::unique_ptr<TCountingRollText> Media;
  TPropertyView_RollText* RollView = nullptr;
};

// What the user does in the text list form.
struct TListEditCase {
  const char* Name;
  // Runs inside the open modal form, after the list it was offered has been copied.
  std::function<void(TInputTextListForm&)> Act;
  QStringList Expected;
  // RefreshMedia calls the press must cause: one when the form is confirmed, none when it is
  // cancelled.
  int Refreshes;
};

void PrintTo(const TListEditCase& Case, std::ostream* Out) {
  *Out << Case.Name;
}

class RollTextListRow : public RollTextRows, public ::testing::WithParamInterface<TListEditCase> {};

TEST_P(RollTextListRow, ButtonOpensTheFormOnTheMediasListAndShowsTheNewCount) {
  const TListEditCase& c = GetParam();
  TPropertyGridRow* row = RowNamed("文字列表");
  EXPECT_EQ(row->DisplayText(), QStringLiteral("文字项数目(3)"));
  QStringList offered;
  // The watcher hands each modal dialog opened during PressButton to this callback; copying the
  // list before Act records what the form was offered, not what it was changed to.
  TModalDialogWatcher watcher([&](QWidget* dialog) {
    auto* form = qobject_cast<TInputTextListForm*>(dialog);
    ASSERT_NE(form, nullptr);
    offered = form->TextList();
    c.Act(*form);
  });
  PressButton(row);
  EXPECT_EQ(watcher.Titles(), QStringList({QStringLiteral("输入文字列表")}));
  EXPECT_EQ(offered,
            QStringList({QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")}));
  EXPECT_EQ(Media->TextList.Strings, c.Expected);
  // The count in the row text follows the new list: 4 after adding, 0 after deleting all, 3 after
  // cancelling.
  EXPECT_EQ(row->DisplayText(), QStringLiteral("文字项数目(%1)").arg(c.Expected.size()));
  EXPECT_EQ(Media->Refreshes, c.Refreshes);
  // The bag still refers to the media's own list.
  EXPECT_EQ(Media->MediaData->GetItem(13).PropertyVal.value<TPersistentStrings*>(),
            &Media->TextList);
}

INSTANTIATE_TEST_SUITE_P(
    Edits, RollTextListRow,
    ::testing::Values(TListEditCase{"AddAndConfirm",
                                    [](TInputTextListForm& F) {
                                      F.Editor()->setText(QStringLiteral("四"));
                                      ASSERT_TRUE(ClickButton(&F, QStringLiteral("新增文字")));
                                      ASSERT_TRUE(ClickButton(&F, QStringLiteral("确定")));
                                    },
                                    {QStringLiteral("一"), QStringLiteral("二"),
                                     QStringLiteral("三"), QStringLiteral("四")},
                                    1},
                      TListEditCase{"DeleteAllAndConfirm",
                                    [](TInputTextListForm& F) {
                                      // Selecting every entry before deleting leaves an empty
                                      // list.
                                      F.List()->selectAll();
                                      ASSERT_TRUE(ClickButton(&F, QStringLiteral("删除文字")));
                                      ASSERT_TRUE(ClickButton(&F, QStringLiteral("确定")));
                                    },
                                    {},
                                    1},
                      TListEditCase{
                          "AddAndCancel",
                          [](TInputTextListForm& F) {
                            F.Editor()->setText(QStringLiteral("四"));
                            ASSERT_TRUE(ClickButton(&F, QStringLiteral("新增文字")));
                            ASSERT_TRUE(ClickButton(&F, QStringLiteral("取消")));
                          },
                          {QStringLiteral("一"), QStringLiteral("二"), QStringLiteral("三")},
                          0}),
    [](const ::testing::TestParamInfo<TListEditCase>& Info) { return Info.param.Name; });

// The pause is kept between one second and an hour.
struct TPauseCase {
  // Passed to Enter as typed, including a number beyond the int range.
  const char* Typed;
  int Stored;
};

class RollTextPauseRow : public RollTextRows, public ::testing::WithParamInterface<TPauseCase> {};

TEST_P(RollTextPauseRow, TypedPauseIsClampedBeforeItReachesTheModel) {
  TPropertyGridRow* row = RowNamed("播放的停顿时间(秒)");
  ASSERT_TRUE(row->Visible());
  EXPECT_EQ(row->MinValue(), 1);
  EXPECT_EQ(row->MaxValue(), 3600);
  // Model, bag item 15 and row text all get the clamped value: 0 and -7 become 1, 99999 and the
  // twenty-digit number become 3600, while 45 and 3600 stay as typed.
  Enter(row, QString::fromLatin1(GetParam().Typed));
  EXPECT_EQ(Media->AutoModel_PauseTime, GetParam().Stored);
  EXPECT_EQ(Media->MediaData->ItemInteger(15, -1), GetParam().Stored);
  EXPECT_EQ(row->DisplayText(), QString::number(GetParam().Stored));
}

INSTANTIATE_TEST_SUITE_P(Seconds, RollTextPauseRow,
                         ::testing::Values(TPauseCase{"0", 1}, TPauseCase{"99999", 3600},
                                           TPauseCase{"99999999999999999999", 3600},
                                           TPauseCase{"-7", 1}, TPauseCase{"45", 45},
                                           TPauseCase{"3600", 3600}));

TEST_F(RollTextRows, StoredPauseOutsideTheRangeIsShownAndWrittenClamped) {
  // Each pass changes the model and reads it again with Show, so the clamp also applies when
  // reading, not only when posting.
  for (const auto& [stored, shown] : {std::pair{0, 1}, std::pair{99999, 3600}}) {
    Media->AutoModel_PauseTime = stored;
    Show(*Media);
    TPropertyGridRow* row = RowNamed("播放的停顿时间(秒)");
    EXPECT_EQ(row->DisplayText(), QString::number(shown));
    // Posting what the row shows stores the bound, not the stored value.
    row->PostValue(row->Value());
    EXPECT_EQ(Media->AutoModel_PauseTime, shown);
  }
}

TEST_F(RollTextRows, SetAutoModelSetsTheRowShowsOrHidesThePauseAndRunsTheEditCycle) {
  TPropertyGridRow* automatic = RowNamed("是否自动播放");
  TPropertyGridRow* pause = RowNamed("播放的停顿时间(秒)");
  EXPECT_EQ(automatic->DisplayText(), QStringLiteral("是"));
  EXPECT_TRUE(pause->Visible());

  // Each SetAutoModel call updates the row text, the pause row's visibility and the model, and
  // raises Refreshes by exactly one.
  RollView->SetAutoModel(false);
  EXPECT_EQ(automatic->DisplayText(), QStringLiteral("否"));
  EXPECT_FALSE(pause->Visible());
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_EQ(Media->Refreshes, 1);

  RollView->SetAutoModel(true);
  EXPECT_EQ(automatic->DisplayText(), QStringLiteral("是"));
  EXPECT_TRUE(pause->Visible());
  EXPECT_TRUE(Media->AutoModel);
  EXPECT_EQ(Media->Refreshes, 2);
  // Nothing else moved.
  EXPECT_EQ(Media->AutoModel_PauseTime, 5);
  EXPECT_EQ(Media->TextList.Strings.size(), 3);

  // Chosen in the row, the same.
  Choose(automatic, QStringLiteral("否"));
  EXPECT_FALSE(pause->Visible());
  EXPECT_FALSE(Media->AutoModel);
}

}  // namespace
