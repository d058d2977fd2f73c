/*
 * Drives text media on a design page. A double-click on the frame panel opens the in-place editor.
 * Typing updates Text, media data item 0 and the height, which grows by one line height per
 * wrapped line. Editing ends when focus moves, when OnLostFocuse is called, or when the page is
 * clicked elsewhere. Read-only texts never enter the editor. A refresh after an unrelated edit
 * leaves stored texts unchanged. TextCreation checks the input dialog that a new text opens and
 * that a loaded one skips.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>

#include "ModalDialogs.h"
#include "TextPageFixture.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/media/text/uMediaFontConvert.h"
#include "entity/media/text/uVideoFrameMedia_Text.h"
#include "views/media/text/uMemo_AutoSize.h"
#include "views/params/uPubConList.h"

using namespace texttest;

namespace {

class TextEditing : public ::testing::Test {
 protected:
  // Other gives focus somewhere to go outside the text. It sits at (350, 250), away from the texts
  // the tests add.
  void SetUp() override {
    P = std::make_unique<TTextPage>(true);
    Other = std::make_unique<QLineEdit>(P->Container.get());
    Other->setGeometry(350, 250, 40, 20);
    Other->show();
    QApplication::setActiveWindow(P->Container.get());
  }
  void TearDown() override {
    // Other is a child of the container, so it must be destroyed first. Otherwise the container
    // would delete it and leave the unique_ptr dangling.
    Other.reset();
    P.reset();
  }

  TTSText& Control(TMediaObject_Text& Text) { return *TTextPage::Controls(Text).TSText(); }
  void DoubleClick(TMediaObject_Text& Text) {
    QWidget* panel = TTextPage::Controls(Text).FramePanel();
    // The click lands on the frame panel, because the text control passes mouse events through.
    QTest::mouseDClick(panel, Qt::LeftButton, Qt::NoModifier, QPoint(10, 5));
  }

  std::unique_ptr<TTextPage> P;
  std::unique_ptr<QLineEdit> Other;
};

TEST_F(TextEditing, DoubleClickEditsInPlaceAndTypingReachesModelBagAndFrame) {
  TMediaObject_Text& text = P->AddText(QRect(20, 20, 200, 28), false, 0, QString());
  EXPECT_FALSE(Control(text).IsEditing()) << "a loaded text shows its picture";
  EXPECT_TRUE(Control(text).testAttribute(Qt::WA_TransparentForMouseEvents))
      << "clicks on the picture reach the frame panel the layout library drags";
  DoubleClick(text);
  ASSERT_TRUE(Control(text).IsEditing());
  TMemo_AutoSize* memo = Control(text).Memo();
  EXPECT_TRUE(memo->isVisible());
  EXPECT_TRUE(memo->hasFocus());

  const int line = TMediaFontConvert::LineHeight(text.Memo.Font);
  QTest::keyClicks(memo, QStringLiteral("abc"));
  EXPECT_EQ(text.Text, QStringLiteral("abc"));
  EXPECT_EQ(text.MediaData->ItemString(0), QStringLiteral("abc"));
  // Three letters fit on one line, so the height is one line height.
  EXPECT_EQ(text.Height, line);
  // A long line wraps: one line of height more per wrapped line.
  QTest::keyClicks(memo, QString(40, QLatin1Char('W')));
  const QFont font = TMediaFontConvert::ToQFont(text.Memo.Font);
  const int lines = TVideoFrameMedia_Text::LineCount(text.Text, font, 200);
  EXPECT_GE(lines, 3);
  EXPECT_EQ(text.Height, lines * line);
  EXPECT_EQ(TTextPage::Controls(text).FramePanel()->height(), lines * line);
  EXPECT_EQ(memo->height(), lines * line) << "the editor grows with the media";

  // Leaving the editor shows the picture; the frame draws the typed text.
  Other->setFocus(Qt::MouseFocusReason);
  EXPECT_FALSE(Control(text).IsEditing());
  EXPECT_FALSE(memo->isVisible());
  const QImage frame = P->Compose();
  int glyphPixels = 0;
  // Counts white glyph pixels inside the media rectangle; more than 40 shows the typed text was
  // drawn.
  for (int y = 20; y < 20 + text.Height; ++y)
    for (int x = 20; x < 220; ++x) glyphPixels += frame.pixel(x, y) == kWhite;
  EXPECT_GT(glyphPixels, 40);
}

TEST_F(TextEditing, BorderCountsTwiceInTheHeightOfAnEditedText) {
  TMediaObject_Text& text = P->AddText(QRect(20, 20, 200, 28), true, 0, QStringLiteral("a"));
  text.FrameBorderStyle = fbsSolid;
  text.FrameBorderWidth = 5;
  text.RefreshMedia();
  const int line = TMediaFontConvert::LineHeight(text.Memo.Font);
  // A 5-pixel border counts at the top and bottom: line + 10. Return adds one line: 2 × line + 10.
  EXPECT_EQ(text.Height, line + 10);
  DoubleClick(text);
  QTest::keyClick(Control(text).Memo(), Qt::Key_Return);
  EXPECT_EQ(text.Text, QStringLiteral("a\n"));
  EXPECT_EQ(text.Height, 2 * line + 10);
}

TEST_F(TextEditing, LosingTheDesignFocusLeavesTheEditorAndReadOnlyTextsNeverEnterIt) {
  TMediaObject_Text& text = P->AddText(QRect(20, 20, 200, 28), false, 0);
  DoubleClick(text);
  ASSERT_TRUE(Control(text).IsEditing());
  // Ending editing this way also makes the control pass mouse events through again.
  TTextPage::Face(text).OnLostFocuse();
  EXPECT_FALSE(Control(text).IsEditing());
  EXPECT_TRUE(Control(text).testAttribute(Qt::WA_TransparentForMouseEvents));

  // A click elsewhere on the panel (which takes no focus) leaves it too;
  // clicks inside the editor do not. (A second double-click straight after
  // the first would count as a triple click.)
  TTextPage::Face(text).Face()->BeginEditing();
  ASSERT_TRUE(Control(text).IsEditing());
  // A click inside the memo keeps editing. A click at (300, 200) on the container ends it.
  QTest::mouseClick(Control(text).Memo()->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_TRUE(Control(text).IsEditing());
  QTest::mouseClick(P->Container.get(), Qt::LeftButton, {}, QPoint(300, 200));
  EXPECT_FALSE(Control(text).IsEditing());

  // The designed media is built directly, not through CreateDesignedMedia, and the double-click
  // must not open the editor.
  TDesignedObject& item = P->Page().FDesignedObjectList->AddMedia("TMediaObject_Text");
  auto& locked = static_cast<TMediaObject_Text&>(*item.MediaObject);
  locked.DesignedMedia = std::make_unique<TDesignedMedia_Text_Basic>(&locked, true, true);
  DoubleClick(locked);
  EXPECT_FALSE(Control(locked).IsEditing());
}

TEST_F(TextEditing, EditsElsewhereKeepTextsTheEditorWouldRewrite) {
  // Line breaks as projects store them and a text longer than any line box:
  // refreshing the media after an unrelated edit must not hand them through
  // the editor and back.
  const QString longText = QString(300, QChar(0x6587));
  const QString crlf = QStringLiteral("第一行\r\n第二行\r\n");
  for (const QString& original : {longText, crlf}) {
    TMediaObject_Text& text = P->AddText(QRect(20, 20, 300, 28), false, 0, original);
    DoubleClick(text);
    // The bag is written while the editor is open. Only item 5 is then changed, under the lock.
    // Reading and refreshing must take Left = 77 but leave Text and item 0 exactly as stored.
    text.WriteMediaData();
    {
      auto guard = text.MediaData->Lock();
      text.MediaData->GetItem(5).PropertyVal = QStringLiteral("77");  // "左坐标" alone
    }
    text.ReadMediaData();
    text.RefreshMedia();
    EXPECT_EQ(text.Left, 77);
    EXPECT_EQ(text.Text, original);
    EXPECT_EQ(text.MediaData->ItemString(0), original);
    // The editor is closed before the next iteration adds another text.
    TTextPage::Face(text).OnLostFocuse();
  }
}

class TextCreation : public ::testing::Test {
 protected:
  // The global Sys points at this system for the test. TearDown clears it before the system is
  // destroyed, and destroys the page first.
  void SetUp() override {
    FSys = std::make_unique<TSystem>();
    Sys = FSys.get();
    // A window's registry (no controls of its own): the text asks through
    // its input form.
    FSys->FPublicObject = std::make_unique<TPublic>(&FWindow);
    P = std::make_unique<TTextPage>(true);
  }
  void TearDown() override {
    P.reset();
    Sys = nullptr;
    FSys.reset();
  }
  TMediaObject_Text& NewText(bool IsDeSerialize) {
    TDesignedObject& item = P->Page().FDesignedObjectList->AddMedia("TMediaObject_Text");
    auto& text = static_cast<TMediaObject_Text&>(*item.MediaObject);
    // With IsDeSerialize false, the text counts as new and asks for its text. With true, it counts
    // as loaded.
    text.CreateDesignedMedia(0, true, true, IsDeSerialize);
    return text;
  }

  struct TNoControls : TSharedControlsWindow {
    void FillPubConList(TPubConList&) override {}
  } FWindow;
  std::unique_ptr<TSystem> FSys;
  std::unique_ptr<TTextPage> P;
};

TEST_F(TextCreation, ANewTextAsksForItsTextAndStartsAsAPictureToMove) {
  // Answers the dialog by filling edtText and clicking the button that accepts it.
  TModalDialogWatcher dialogs([](QWidget* dialog) {
    auto* edit = dialog->findChild<QPlainTextEdit*>(QStringLiteral("edtText"));
    ASSERT_NE(edit, nullptr);
    edit->setPlainText(QStringLiteral("你好\n世界"));
    ClickButton(dialog, QStringLiteral("确定"));
  });
  TMediaObject_Text& text = NewText(false);
  // Exactly one dialog opened, with this title.
  EXPECT_EQ(dialogs.Titles(), QStringList{QStringLiteral("文字输入框")});
  EXPECT_EQ(text.Text, QStringLiteral("你好\n世界"));
  EXPECT_TRUE(text.IsTransparent);
  EXPECT_EQ(text.BackGroundColor, std::int32_t(0xFF000005)) << "the editor's window colour";
  // The two typed lines give twice the line height.
  EXPECT_EQ(text.Height, 2 * TMediaFontConvert::LineHeight(text.Memo.Font));
  auto& face = TTextPage::Controls(text);
  EXPECT_FALSE(face.TSText()->IsEditing()) << "the text was typed in the dialog";
  EXPECT_TRUE(face.TSText()->testAttribute(Qt::WA_TransparentForMouseEvents))
      << "clicks reach the frame panel the layout library selects and drags";
  EXPECT_EQ(text.MediaData->ItemString(0), text.Text);
}

TEST_F(TextCreation, CancellingGivesAnEmptyTextAndLoadingAsksNothing) {
  {
    TModalDialogWatcher dialogs(
        [](QWidget* dialog) { ClickButton(dialog, QStringLiteral("取消")); });
    TMediaObject_Text& text = NewText(false);
    EXPECT_EQ(dialogs.Count(), 1);
    EXPECT_TRUE(text.Text.isEmpty());
    ASSERT_NE(text.DesignedMedia, nullptr) << "an empty text is no failure";
    EXPECT_FALSE(text.DesignedObject->IfFailCreate);
  }
  // With no callback, the watcher only counts dialogs; loading must open none.
  TModalDialogWatcher dialogs;
  TMediaObject_Text& loaded = NewText(true);
  EXPECT_EQ(dialogs.Count(), 0);
  EXPECT_FALSE(loaded.IsTransparent) << "a loaded text keeps what the file says";
  EXPECT_FALSE(TTextPage::Controls(loaded).TSText()->IsEditing());
}

}  // namespace
