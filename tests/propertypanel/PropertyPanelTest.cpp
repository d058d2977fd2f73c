/*
 * Drives the property panel as a user would: each test shows a media, finds rows by caption,
 * types, clicks or fires combo and slider signals, then checks both the grid and the media's own
 * fields. A value reaches the media only when its edit is posted, and each posted change should
 * cause one RefreshMedia, which TCountingText counts.
 */
#include <QApplication>
#include <QComboBox>
#include <QLineEdit>
#include <QSlider>
#include <QTest>

#include "PropertyPanelFixture.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "views/property/uPropertyColorBox.h"
#include "views/property/views/uPropertyView_PIC.h"
#include "views/property/views/uPropertyView_Text.h"

namespace {

TEST_F(PropertyPanelFixture, TextMediaShowsItsKindInTitleAndItsRowsInOrder) {
  auto text = Media<TCountingText>();
  text->Text = QStringLiteral("你好");
  Show(*text);
  // The title names the media's kind after the panel caption; a bag with no view shows the caption
  // alone.
  EXPECT_EQ(Grid->Title(), QStringLiteral("媒体设置  (文字)"));
  const QStringList captions = {"文本",     "字体",     "文字颜色", "背景颜色", "是否透明",
                                "透明度",   "位置参数", "左坐标",   "顶坐标",   "宽度",
                                "高度",     "边框参数", "边框宽度", "边框样式", "边框颜色",
                                "纹理图像"};
  // Rows are checked in order, including the two category rows that hold the geometry and border
  // rows.
  ASSERT_EQ(Grid->RowCount(), captions.size());
  for (int i = 0; i < captions.size(); ++i) EXPECT_EQ(Grid->Row(i)->Caption(), captions[i]);
  EXPECT_EQ(RowNamed("文本")->DisplayText(), QStringLiteral("你好"));
  // The row names the font the text is drawn in: 22 pixels are 17 points.
  EXPECT_EQ(RowNamed("字体")->DisplayText(), QStringLiteral("黑体, 17 磅, 粗体"));
  // 300 is the width of a new text media, which later tests rely on as the unchanged value.
  EXPECT_EQ(RowNamed("宽度")->DisplayText(), QStringLiteral("300"));
  EXPECT_EQ(RowNamed("是否透明")->DisplayText(), QStringLiteral("不透明"));
  // The two categories start collapsed.
  EXPECT_FALSE(RowNamed("位置参数")->Item()->isExpanded());
  EXPECT_FALSE(RowNamed("边框参数")->Item()->isExpanded());
}

TEST_F(PropertyPanelFixture, SecondMediaOfTheSameKindReusesTheViewWithItsOwnValues) {
  auto first = Media<TCountingText>();
  auto second = Media<TCountingText>();
  second->Left = 77;
  second->Text = QStringLiteral("second");
  Show(*first);
  TPropertyView* view = Manager->PropertyView();
  ASSERT_NE(view, nullptr);
  Show(*second);
  EXPECT_EQ(Manager->PropertyView(), view);
  // The reused view now points at the second media's bag, and its rows show that media's values.
  EXPECT_EQ(view->MediaData, second->MediaData);
  EXPECT_EQ(RowNamed("左坐标")->DisplayText(), QStringLiteral("77"));
  EXPECT_EQ(RowNamed("文本")->DisplayText(), QStringLiteral("second"));

  auto picture = Media<TMediaObject_PIC>();
  Show(*picture);
  // A different kind switches the view to the picture view class.
  EXPECT_NE(dynamic_cast<TPropertyView_PIC*>(Manager->PropertyView()), nullptr);
  EXPECT_EQ(Grid->Title(), QStringLiteral("媒体设置  (图片)"));
  EXPECT_EQ(RowNamed("边框颜色")->Caption(), QStringLiteral("边框颜色"));
}

TEST_F(PropertyPanelFixture, BagWithoutARegisteredViewLeavesTheGridEmpty) {
  auto text = Media<TCountingText>();
  Show(*text);
  auto unknown = Media<TCountingText>();
  // Naming a class the registry does not know gives a bag that no view can show.
  unknown->MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_Nothing");
  Show(*unknown);
  // The earlier text view is dropped rather than kept, so the grid empties and the title loses the
  // kind.
  EXPECT_EQ(Manager->PropertyView(), nullptr);
  EXPECT_EQ(Grid->RowCount(), 0);
  EXPECT_EQ(Grid->Title(), QStringLiteral("媒体设置"));
  EXPECT_EQ(Manager->GetCurrentDesignedMedia(), nullptr);
}

TEST_F(PropertyPanelFixture, TypingAWidthAndPressingEnterResizesTheMedia) {
  auto text = Media<TCountingText>();
  Show(*text);
  TPropertyGridRow* width = RowNamed("宽度");
  TypeInto(width, QStringLiteral("420"));
  // Typing only changes the editor; the media keeps its width of 300 until the edit is posted.
  EXPECT_EQ(text->Width, 300) << "nothing is posted while typing";
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(text->Width, 420);
  // The bag holds the width as item 7, in text, and the post refreshes the media exactly once.
  EXPECT_EQ(text->MediaData->ItemString(7), QStringLiteral("420"));
  EXPECT_EQ(text->Refreshes, 1);
}

// Out-of-range numbers become the nearest bound; text that is no number
// leaves the row as it was.
struct TTypedNumber {
  const char* Typed;
  int Expected;
};

class NumberRowClamping : public PropertyPanelFixture,
                          public ::testing::WithParamInterface<TTypedNumber> {};

TEST_P(NumberRowClamping, PostsTheNearestBound) {
  auto text = Media<TCountingText>();
  Show(*text);
  TPropertyGridRow* width = RowNamed("宽度");
  TypeInto(width, QString::fromLatin1(GetParam().Typed));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(text->Width, GetParam().Expected);
  EXPECT_EQ(width->DisplayText(), QString::number(GetParam().Expected));
}

// 2147483647 and a number too long for any integer both clamp to MaxGeometryValue, as does 5000,
// while 4096 passes, so the bound lies from 4096 to 4999; -25 becomes 0 and a lone minus sign
// keeps the old 300.
INSTANTIATE_TEST_SUITE_P(
    WidthRow, NumberRowClamping,
    ::testing::Values(TTypedNumber{"2147483647", TPropertyView::MaxGeometryValue},
                      TTypedNumber{"99999999999999999999999", TPropertyView::MaxGeometryValue},
                      TTypedNumber{"5000", TPropertyView::MaxGeometryValue}, TTypedNumber{"-25", 0},
                      TTypedNumber{"4096", 4096}, TTypedNumber{"0", 0}, TTypedNumber{"-", 300}));

TEST_F(PropertyPanelFixture, PressOutsideTheGridPostsTheEditPressInsideDoesNot) {
  auto text = Media<TCountingText>();
  Show(*text);
  TypeInto(RowNamed("左坐标"), QStringLiteral("55"));

  // A press inside the grid's rectangle leaves the edit going.
  Manager->OnMouseClick(Grid->mapToGlobal(QPoint(5, 5)), Grid->viewport());
  // 10 is the new media's left; the typed 55 is not posted yet.
  EXPECT_EQ(text->Left, 10);
  EXPECT_NE(Grid->EditingRow(), nullptr);
  // So does a press in another window (a dialog the row opened).
  QWidget dialog;
  dialog.show();
  Manager->OnMouseClick(dialog.mapToGlobal(QPoint(5, 5)), &dialog);
  EXPECT_EQ(text->Left, 10);

  // A press on the design panel, which takes no focus, posts it.
  QTest::mouseClick(DesignPanel, Qt::LeftButton, {}, QPoint(20, 20));
  EXPECT_EQ(text->Left, 55);
  EXPECT_EQ(text->Refreshes, 1);
  EXPECT_EQ(Grid->EditingRow(), nullptr);
}

TEST_F(PropertyPanelFixture, UnrelatedEditKeepsTextsTheTextBoxCannotShow) {
  // Neither text fits the row's line editor as it is: 300 characters pass MaxEditLength and the
  // line breaks cannot appear in one line.
  const QString longText = QString(300, QChar(0x6587));  // 300 × "文"
  const QString multiLine = QStringLiteral("第一行\r\n第二行\n第三行");
  for (const QString& original : {longText, multiLine}) {
    auto text = Media<TCountingText>();
    text->Text = original;
    Show(*text);
    TypeInto(RowNamed("顶坐标"), QStringLiteral("40"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    EXPECT_EQ(text->Top, 40);
    // Posting the top row must not write the text row's shortened or flattened copy back into the
    // media or into bag item 0.
    EXPECT_EQ(text->Text, original);
    EXPECT_EQ(text->MediaData->ItemString(0), original);
  }
}

TEST_F(PropertyPanelFixture, TypedTextIsLimitedButALongerStoredTextIsShownWhole) {
  auto text = Media<TCountingText>();
  text->Text = QString(300, QLatin1Char('a'));
  Show(*text);
  // All 300 stored characters are shown, more than typing allows.
  EXPECT_EQ(RowNamed("文本")->DisplayText().size(), 300);
  auto other = Media<TCountingText>();
  Show(*other);
  TypeInto(RowNamed("文本"), QString(400, QLatin1Char('b')));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // Of 400 typed characters only MaxEditLength arrive.
  EXPECT_EQ(other->Text, QString(TPropertyGridRow::MaxEditLength, QLatin1Char('b')));
}

TEST_F(PropertyPanelFixture, TextureStyleSwapsTheColourRowForTheTextureRow) {
  auto text = Media<TCountingText>();
  text->FrameBorderStyle = 1;
  Show(*text);
  auto* style = qobject_cast<QComboBox*>(RowNamed("边框样式")->Editor());
  ASSERT_NE(style, nullptr);
  EXPECT_EQ(style->currentText(), QStringLiteral("线型"));
  EXPECT_TRUE(RowNamed("边框颜色")->Visible());
  EXPECT_FALSE(RowNamed("纹理图像")->Visible());

  // activated is what posts a choice; setCurrentIndex alone does not emit it.
  style->setCurrentIndex(3);
  emit style->activated(3);
  // Style 3 swaps the colour row for the texture row; style 2 swaps them back.
  EXPECT_EQ(text->FrameBorderStyle, 3);
  EXPECT_FALSE(RowNamed("边框颜色")->Visible());
  EXPECT_TRUE(RowNamed("纹理图像")->Visible());

  style->setCurrentIndex(2);
  emit style->activated(2);
  EXPECT_EQ(text->FrameBorderStyle, 2);
  EXPECT_TRUE(RowNamed("边框颜色")->Visible());
  EXPECT_FALSE(RowNamed("纹理图像")->Visible());

  // A stored style outside the list leaves the row unset.
  text->FrameBorderStyle = 9;
  // The same view is reused, so the combo fetched above reflects the new read, and 9 matches no
  // entry.
  Show(*text);
  EXPECT_EQ(style->currentIndex(), -1);
}

TEST_F(PropertyPanelFixture, ColourTransparencyAndBlendRowsReachTheMedia) {
  auto text = Media<TCountingText>();
  text->BackGroundColor = 0x123456;  // none of the named colours
  Show(*text);
  auto* colour = qobject_cast<TPropertyColorBox*>(RowNamed("背景颜色")->Editor());
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->ColorValue(), 0x123456);
  const int red = 9;  // "红色" $0000FF
  // Guards the index: if the named list changes order the test stops here instead of posting
  // another colour.
  ASSERT_EQ(TPropertyColorBox::NamedColors[red].Value, 0x0000FF);
  colour->setCurrentIndex(red);
  emit colour->activated(red);
  EXPECT_EQ(text->BackGroundColor, 0x0000FF);

  auto* transparent = qobject_cast<QComboBox*>(RowNamed("是否透明")->Editor());
  transparent->setCurrentIndex(0);
  emit transparent->activated(0);
  EXPECT_TRUE(text->IsTransparent);

  auto* blend = qobject_cast<QSlider*>(RowNamed("透明度")->Editor());
  ASSERT_NE(blend, nullptr);
  // The blend slider runs up to 10; one single step from the start posts 1.
  EXPECT_EQ(blend->maximum(), 10);
  blend->triggerAction(QAbstractSlider::SliderSingleStepAdd);
  EXPECT_EQ(text->BlendVal, 1);
  // Three refreshes, one for each posted row: colour, transparency and blend.
  EXPECT_EQ(text->Refreshes, 3);
  // None of these touched the text or the geometry.
  EXPECT_EQ(text->Width, 300);
}

// The font dialog has no colour: the text's colour has a row of its own,
// which edits the media's own font object.
TEST_F(PropertyPanelFixture, TheTextColourRowColoursTheTextsFont) {
  auto text = Media<TCountingText>();
  text->Font()->Color = 0x00FF00;  // "绿色"
  Show(*text);
  auto* colour = qobject_cast<TPropertyColorBox*>(RowNamed("文字颜色")->Editor());
  ASSERT_NE(colour, nullptr);
  EXPECT_EQ(colour->ColorValue(), 0x00FF00);
  const int red = 9;  // "红色" $0000FF
  ASSERT_EQ(TPropertyColorBox::NamedColors[red].Value, 0x0000FF);
  colour->setCurrentIndex(red);
  emit colour->activated(red);
  EXPECT_EQ(text->Font()->Color, 0x0000FF);
  EXPECT_EQ(text->Refreshes, 1);
  EXPECT_EQ(text->BackGroundColor, 0) << "the background keeps its colour";
}

TEST_F(PropertyPanelFixture, MediaGoneWhileItsBagIsShownIsNotCalled) {
  auto text = Media<TCountingText>();
  Show(*text);
  // The test holds the bag on its own so it outlives the media.
  std::shared_ptr<TMediaData> bag = text->MediaData;
  text.reset();
  EXPECT_EQ(Manager->GetCurrentDesignedMedia(), nullptr);
  TypeInto(RowNamed("左坐标"), QStringLiteral("12"));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  // The post still lands in the bag, as item 5, and the test passes only if nothing reaches the
  // destroyed media.
  EXPECT_EQ(bag->ItemString(5), QStringLiteral("12"));
}

}  // namespace
