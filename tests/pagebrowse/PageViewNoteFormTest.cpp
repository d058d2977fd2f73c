/*
 * Checks the floating note form attached to the browse object and the page list: its window shape,
 * that its memo follows and writes the selected node's note, and its placement and dragging. The
 * NoteWindow fixture creates the form after the base fixture is set up and destroys it before the
 * base teardown, so the form is gone before the browse object it is attached to.
 */
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

#include "PageBrowseFixture.h"
#include "forms/uPageViewNotefrm.h"

using namespace browsetest;

namespace {

class NoteWindow : public PageBrowse {
 protected:
  void SetUp() override {
    PageBrowse::SetUp();
    Form = std::make_unique<TPageViewNoteForm>();
    Form->Attach(Browse.get(), P.Pages.get());
  }
  void TearDown() override {
    Form.reset();
    PageBrowse::TearDown();
  }
  std::unique_ptr<TPageViewNoteForm> Form;
};

TEST_F(NoteWindow, IsASmallCaptionlessStayOnTopWindow) {
  EXPECT_EQ(Form->size(), QSize(225, 219));
  EXPECT_TRUE(Form->windowFlags() & Qt::FramelessWindowHint);
  EXPECT_TRUE(Form->windowFlags() & Qt::WindowStaysOnTopHint);
  EXPECT_EQ(Form->pnlTitle->text(), "页注释");
  EXPECT_EQ(Form->memNote->verticalScrollBarPolicy(), Qt::ScrollBarAlwaysOn);
}

// Text typed in the memo is stored on the node the memo was showing, the view, and the page's note
// stays untouched.
TEST_F(NoteWindow, TypingStoresIntoTheSelectedViewOrPage) {
  P.Pages->AddPage(true);
  P.AttachContainers();
  P.Page(1).Note = "page";
  View(1, 0).Note = "view";
  Select(NodeOf(P.Page(1)));
  EXPECT_EQ(Form->memNote->toPlainText(), "page");
  Select(NodeOf(View(1, 0)));
  EXPECT_EQ(Form->memNote->toPlainText(), "view");
  Form->memNote->moveCursor(QTextCursor::End);
  QTest::keyClicks(Form->memNote, "!");
  EXPECT_EQ(View(1, 0).Note, "view!");
  EXPECT_EQ(P.Page(1).Note, "page");
}

// The memo shows the empty note of the page added without focus. Its contents must not be written
// into the still-selected view.
TEST_F(NoteWindow, ANoteShownForAnotherNodeIsNotWrittenIntoTheSelectedOne) {
  View(0, 0).Note = "keep me";
  Select(NodeOf(View(0, 0)));
  // A page added without focus shows its (empty) note; the selection stays.
  P.Pages->AddPage(false);
  EXPECT_EQ(Form->memNote->toPlainText(), "");
  EXPECT_EQ(Tree.currentItem(), NodeOf(View(0, 0)));
  EXPECT_EQ(View(0, 0).Note, "keep me");
}

TEST_F(NoteWindow, PlacedOnceBesideThePropertyColumnThenWhereTheUserLeftIt) {
  const QPoint property(800, 300);
  // The first show puts the form's right edge 2 px left of the given point and its top 2 px lower:
  // x = 800 - 2 - 225 = 573, y = 302. It then clears IfFirstShow.
  Form->ShowForm(property);
  EXPECT_EQ(Form->pos(), QPoint(800 - 2 - 225, 302));
  EXPECT_FALSE(Form->IfFirstShow);

  // Dragging the title moves the window by the same distance.
  const QPoint grab(30, 5);
  const QPoint globalGrab = Form->pnlTitle->mapToGlobal(grab);
  // Press, move and release on the title bar carry global positions, and the move is (40, 25) past
  // the grab point.
  QMouseEvent press(QEvent::MouseButtonPress, grab, globalGrab, Qt::LeftButton, Qt::LeftButton,
                    Qt::NoModifier);
  QApplication::sendEvent(Form->pnlTitle, &press);
  QMouseEvent move(QEvent::MouseMove, grab + QPoint(40, 25), globalGrab + QPoint(40, 25),
                   Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
  QApplication::sendEvent(Form->pnlTitle, &move);
  QMouseEvent release(QEvent::MouseButtonRelease, grab, globalGrab + QPoint(40, 25), Qt::LeftButton,
                      Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(Form->pnlTitle, &release);
  const QPoint moved = QPoint(800 - 2 - 225, 302) + QPoint(40, 25);
  EXPECT_EQ(Form->pos(), moved);

  Form->btnHide->click();
  EXPECT_FALSE(Form->isVisible());
  // Shown again after hiding, the form keeps the dragged position instead of being placed beside
  // the point again.
  Form->ToggleForm(property);
  EXPECT_TRUE(Form->isVisible());
  EXPECT_EQ(Form->pos(), moved);
  Form->ToggleForm(property);
  EXPECT_FALSE(Form->isVisible());
}

}  // namespace
