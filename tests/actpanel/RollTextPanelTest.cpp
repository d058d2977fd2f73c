/*
 * Drives the flip-text action panel through its real widgets, as a user would: mouse clicks on
 * buttons and list rows, and numbers typed into the number box. After each action the tests check
 * that the panel's widgets, the designed media's current index, the media's Text and AutoModel
 * fields and the auto-play property row all agree. Open builds each case: it adds the media,
 * selects it and finds the single panel in the action area. Current and Lines then read state
 * back. The fixture's window is real, so geometry and focus behave as in the program.
 */
#include <QTest>

#include "ActPanelFixture.h"
#include "entity/media/rolltext/uDesignedMedia_RollText.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "views/actpanel/uMediaActPanel_RollText.h"
#include "views/property/uPropertyGridRow.h"

namespace {

// Caption of the property-grid row that mirrors AutoModel. Row finds rows by caption, so this must
// match the grid's text exactly.
const QString AutoRow = QStringLiteral("是否自动播放");

class RollTextPanel : public ActPanelFixture {
 protected:
  // Media is set before selecting so that Current and the test bodies can reach it. A missing
  // panel gives nullptr plus a failure, and every test guards against that with ASSERT_NE before
  // it touches any widget.
  TMediaActPanel_RollText* Open(const QStringList& Texts, bool AutoModel = false) {
    Media = AddRollText(Texts, AutoModel);
    Select(Media);
    TMediaActPanel_RollText* panel = Panel<TMediaActPanel_RollText>();
    EXPECT_NE(panel, nullptr);
    return panel;
  }
  // This index is zero-based, while the number box is one-based, so a Current of 2 pairs with the
  // box text "3".
  int Current() { return Designed(Media)->CurrentIndex(); }
  // Reads the rows in display order. Each row has the form "n)  text", with a one-based n and two
  // spaces, so row 0 holding 甲 reads "1)  甲".
  static QStringList Lines(TMediaActPanel_RollText* Panel) {
    QStringList lines;
    for (int i = 0; i < Panel->lbTextList->count(); ++i)
      lines << Panel->lbTextList->item(i)->text();
    return lines;
  }
  // Clicks the centre of the row's visual rectangle on the viewport, so the list's own click and
  // selection handling runs instead of a direct setCurrentRow.
  void ClickRow(TMediaActPanel_RollText* Panel, int Row) {
    QListWidget* list = Panel->lbTextList;
    const QRect rect = list->visualItemRect(list->item(Row));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, rect.center());
  }
  // Focusing and clearing first makes the typed text replace the old number; the Return key is
  // what commits it.
  void Enter(TMediaActPanel_RollText* Panel, const QString& Text) {
    Panel->edtTextIndex->setFocus();
    Panel->edtTextIndex->clear();
    QTest::keyClicks(Panel->edtTextIndex, Text);
    QTest::keyClick(Panel->edtTextIndex, Qt::Key_Return);
  }

  TMediaObject_RollText* Media = nullptr;
};

TEST_F(RollTextPanel, TheListOfTextsTheNumberAndTheCount) {
  TMediaActPanel_RollText* panel =
      Open({QStringLiteral("早上好"), QStringLiteral("欢迎"), QStringLiteral("再见")});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->btnPrevious->text(), QStringLiteral("向上"));
  EXPECT_EQ(panel->btnNext->text(), QStringLiteral("向下"));
  EXPECT_EQ(panel->cbAutoModel->text(), QStringLiteral("自动播放模式"));
  EXPECT_EQ(Lines(panel), (QStringList{QStringLiteral("1)  早上好"), QStringLiteral("2)  欢迎"),
                                       QStringLiteral("3)  再见")}));
  // The count label has the form "/ n", where n is the number of texts.
  EXPECT_EQ(panel->lbTextCount->text(), QStringLiteral("/ 3"));
  EXPECT_EQ(panel->edtTextIndex->text(), QStringLiteral("1"));
  EXPECT_EQ(panel->lbTextList->currentRow(), 0);
}

TEST_F(RollTextPanel, ButtonsAndListRowsMoveTheMediaAndWrap) {
  TMediaActPanel_RollText* panel =
      Open({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
  ASSERT_NE(panel, nullptr);
  struct TStep {
    QPushButton* Button;
    int Expected;
  };
  // "向上" on the first text shows the last, "向下" on the last the first.
  for (const TStep& step : {TStep{panel->btnNext, 1}, TStep{panel->btnNext, 2},
                            TStep{panel->btnNext, 0}, TStep{panel->btnPrevious, 2}}) {
    // Each click must update three things: the media's index, the one-based number box and the
    // list's current row. Next from index 2 goes to 0, and previous from 0 goes to 2.
    QTest::mouseClick(step.Button, Qt::LeftButton);
    EXPECT_EQ(Current(), step.Expected);
    EXPECT_EQ(panel->edtTextIndex->text(), QString::number(step.Expected + 1));
    EXPECT_EQ(panel->lbTextList->currentRow(), step.Expected);
  }
  // The steps leave the media on index 2, so its Text is the third string.
  EXPECT_EQ(Media->Text, QStringLiteral("丙"));
  ClickRow(panel, 1);
  EXPECT_EQ(Current(), 1);
  EXPECT_EQ(Media->Text, QStringLiteral("乙"));
  EXPECT_EQ(panel->edtTextIndex->text(), QStringLiteral("2"));
}

TEST_F(RollTextPanel, SteppingByHandEndsAutomaticFlipping) {
  TMediaActPanel_RollText* panel = Open({QStringLiteral("甲"), QStringLiteral("乙")}, true);
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->cbAutoModel->isChecked());
  EXPECT_EQ(Row(AutoRow)->ValueString(), QStringLiteral("是"));
  QTest::mouseClick(panel->btnNext, Qt::LeftButton);
  // A single manual step is enough to clear auto mode on the media and on the check box.
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_FALSE(panel->cbAutoModel->isChecked());
  // The row says so too, so that editing another row keeps it off.
  EXPECT_EQ(Row(AutoRow)->ValueString(), QStringLiteral("否"));
  Row(QStringLiteral("左坐标"))->PostValue(20);
  EXPECT_FALSE(Media->AutoModel);
}

TEST_F(RollTextPanel, TheNumberBoxShowsThatTextAndIgnoresTheRest) {
  TMediaActPanel_RollText* panel =
      Open({QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丙")});
  ASSERT_NE(panel, nullptr);
  Enter(panel, QStringLiteral("3"));
  EXPECT_EQ(Current(), 2);
  // The cases are out of range (9 and 0), non-numeric (x) and the smallest int. Each must leave
  // the media on index 2 and put the box back to "3".
  for (const char* ignored : {"9", "0", "x", "-2147483648"}) {
    Enter(panel, QString::fromLatin1(ignored));
    EXPECT_EQ(Current(), 2) << ignored;
    EXPECT_EQ(panel->edtTextIndex->text(), QStringLiteral("3")) << ignored;
  }
}

TEST_F(RollTextPanel, TheListIsRefilledOnlyWhenTheTextsChange) {
  TMediaActPanel_RollText* panel = Open({QStringLiteral("甲"), QStringLiteral("乙")});
  ASSERT_NE(panel, nullptr);
  QListWidgetItem* first = panel->lbTextList->item(0);
  // A refresh with unchanged strings must keep the same QListWidgetItem pointer, which shows the
  // list was not cleared and refilled.
  Designed(Media)->RefreshMedia();
  EXPECT_EQ(panel->lbTextList->item(0), first);
  // Replacing the third string changes the texts, so the next refresh must rebuild the rows and
  // the count label.
  Media->TextList.Strings = {QStringLiteral("甲"), QStringLiteral("乙"), QStringLiteral("丁")};
  Designed(Media)->RefreshMedia();
  EXPECT_EQ(Lines(panel).last(), QStringLiteral("3)  丁"));
  EXPECT_EQ(panel->lbTextCount->text(), QStringLiteral("/ 3"));
}

TEST_F(RollTextPanel, TheAutoBoxGoesThroughThePropertyRow) {
  TMediaActPanel_RollText* panel = Open({QStringLiteral("甲"), QStringLiteral("乙")});
  ASSERT_NE(panel, nullptr);
  // A box click must reach the row, the media and the box. A value posted to the row must clear
  // both the media and the box, so the two paths stay in step.
  QTest::mouseClick(panel->cbAutoModel, Qt::LeftButton);
  EXPECT_EQ(Row(AutoRow)->ValueString(), QStringLiteral("是"));
  EXPECT_TRUE(Media->AutoModel);
  EXPECT_TRUE(panel->cbAutoModel->isChecked());
  Row(AutoRow)->PostValue(QStringLiteral("否"));
  EXPECT_FALSE(Media->AutoModel);
  EXPECT_FALSE(panel->cbAutoModel->isChecked());
}

TEST_F(RollTextPanel, ItTakesTheActionAreasWidth) {
  TMediaActPanel_RollText* panel = Open({QStringLiteral("甲")});
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->width(), pnlMediaAct->width());
  pnlMediaAct->resize(700, pnlMediaAct->height());
  EXPECT_EQ(panel->width(), 700);
  EXPECT_EQ(panel->height(), 84);
  // The list gets the area width minus 219 and 10, so a 700-pixel area gives 471. The panel height
  // stays 84 whatever the width.
  EXPECT_EQ(panel->lbTextList->width(), 700 - 219 - 10);
}

}  // namespace
