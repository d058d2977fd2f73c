/*
 * Sends key events to the design container and checks keyboard moves, resizes, select-all and
 * delete against what the fixture's host records. Shift with an arrow moves the selection by 1
 * pixel and Ctrl by 3, while Alt with an arrow resizes by 1 pixel even when the view is locked;
 * the tests expect one position report for each such key. Keys sent to a widget outside the
 * container, or to a text field inside a bound control, leave the selection alone. A delete
 * requested while the host is still deleting is dropped, and disabling the key hook counts nested
 * calls.
 */
#include "TesselFixture.h"

#include <QLineEdit>
#include <QPlainTextEdit>

namespace tessel::test {
namespace {

class Keys : public TesselFixture {};

TEST_F(Keys, ShiftAndCtrlArrowsMoveByOneAndThreePixels) {
  struct Case {
    Qt::Key Key;
    Qt::KeyboardModifiers Mods;
    QPoint Delta;
  };
  // The last case, an arrow with no modifier, must neither move nor report.
  const Case cases[] = {
      {Qt::Key_Left, Qt::ShiftModifier, {-1, 0}},   {Qt::Key_Right, Qt::ShiftModifier, {1, 0}},
      {Qt::Key_Up, Qt::ShiftModifier, {0, -1}},     {Qt::Key_Down, Qt::ShiftModifier, {0, 1}},
      {Qt::Key_Left, Qt::ControlModifier, {-3, 0}}, {Qt::Key_Right, Qt::ControlModifier, {3, 0}},
      {Qt::Key_Up, Qt::ControlModifier, {0, -3}},   {Qt::Key_Down, Qt::ControlModifier, {0, 3}},
      {Qt::Key_Right, Qt::NoModifier, {0, 0}},
  };
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Management().AddActiveCon(a);
  for (const Case& c : cases) {
    // Positions carry over from case to case, so each delta is measured from where the previous
    // key left the control.
    const QPoint before = a->pos();
    FHost->PositionReports.clear();
    Key(c.Key, c.Mods);
    EXPECT_EQ(a->pos() - before, c.Delta) << c.Key << " " << c.Mods;
    EXPECT_EQ(FHost->PositionReports.size(), c.Delta.isNull() ? 0u : 1u);
    EXPECT_EQ(a->size(), QSize(100, 80));
  }
}

TEST_F(Keys, ShiftRightThreeTimesGivesThreeReports) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  Management().AddActiveCon(a);
  Management().AddActiveCon(b);
  // Three Shift+Right presses move both controls by 3 pixels: 100 to 103 and 300 to 303, with one
  // report per press.
  for (int i = 0; i < 3; ++i) Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(a->pos(), QPoint(103, 50));
  EXPECT_EQ(b->pos(), QPoint(303, 50));
  ASSERT_EQ(FHost->PositionReports.size(), 3u);
  for (const auto& report : FHost->PositionReports) EXPECT_EQ(report, Media({a, b}));
  // b's top-left handle trails by 8: (303 - 8, 50 - 8) = (295, 42).
  EXPECT_EQ(ActiveConOf(b)->DragPoint(TDragPointKind::TopLeft)->pos(), QPoint(295, 42));
}

TEST_F(Keys, AnyKeyPressWhileACombinationIsHeldTriggersIt) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Management().AddActiveCon(a);
  // One key event as the platform delivers it, modifiers included.
  const auto send = [this](QEvent::Type type, Qt::Key key) {
    // Every event carries ControlModifier, even the press of the Control key itself.
    QKeyEvent event(type, key, Qt::ControlModifier);
    QApplication::sendEvent(FContainer, &event);
  };
  send(QEvent::KeyPress, Qt::Key_Control);
  send(QEvent::KeyPress, Qt::Key_Up);
  EXPECT_EQ(a->pos(), QPoint(100, 47));
  // Ctrl+Up is still held, so the X press repeats the 3 pixel move up: 47 to 44.
  send(QEvent::KeyPress, Qt::Key_X);  // Ctrl and Up still held
  EXPECT_EQ(a->pos(), QPoint(100, 44));
  send(QEvent::KeyRelease, Qt::Key_Up);
  send(QEvent::KeyPress, Qt::Key_X);
  // With Up released, Ctrl alone plus X moves nothing.
  EXPECT_EQ(a->pos(), QPoint(100, 44));
  send(QEvent::KeyRelease, Qt::Key_Control);
}

// Widths and heights step by one pixel: Right 100 to 101, Down 80 to 81, Up twice to 79, Left back
// to 100. Five Alt keys give five reports.
TEST_F(Keys, AltArrowsResizeEvenWhenTheViewIsLocked) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Management().AddActiveCon(a);
  Management().LockView();
  Key(Qt::Key_Right, Qt::AltModifier);
  EXPECT_EQ(a->geometry(), QRect(100, 50, 101, 80));
  Key(Qt::Key_Down, Qt::AltModifier);
  Key(Qt::Key_Up, Qt::AltModifier);
  Key(Qt::Key_Up, Qt::AltModifier);
  EXPECT_EQ(a->geometry(), QRect(100, 50, 101, 79));
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(a->geometry(), QRect(100, 50, 100, 79));
  EXPECT_EQ(FHost->PositionReports.size(), 5u);
  // Locked: the move keys do nothing.
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(a->pos(), QPoint(100, 50));
  EXPECT_EQ(FHost->PositionReports.size(), 5u);
}

// atZero spans -40 to 0, so a shrink would push its right edge below 0 and is refused; thin goes
// from 1 pixel to 0 and then stays. Two keys on two selected controls give one report per key.
TEST_F(Keys, AltLeftNeverShrinksPastZero) {
  QLabel* atZero = AddCon(QRect(-40, 10, 40, 30));  // right edge at 0
  QLabel* thin = AddCon(QRect(100, 10, 1, 30));
  Management().AddActiveCon(atZero);
  Management().AddActiveCon(thin);
  Key(Qt::Key_Left, Qt::AltModifier);
  Key(Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(atZero->geometry(), QRect(-40, 10, 40, 30));
  EXPECT_EQ(thin->geometry(), QRect(100, 10, 0, 30));
  EXPECT_EQ(FHost->PositionReports.size(), 2u) << "reported even when nothing changed";
}

TEST_F(Keys, CtrlADeleteAndFocusOutsideTheContainer) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  // The field belongs to the window, not to the container, and takes focus from it.
  auto* edit = new QLineEdit(FWindow.get());  // a property field beside the container
  edit->setGeometry(0, 640, 200, 20);
  edit->show();
  Management().AddActiveCon(a);

  edit->setFocus();
  Key(Qt::Key_Right, Qt::ShiftModifier, edit);
  Key(Qt::Key_Delete, Qt::NoModifier, edit);
  Key(Qt::Key_A, Qt::ControlModifier, edit);
  EXPECT_EQ(a->pos(), QPoint(100, 50));
  EXPECT_TRUE(FHost->DeleteRequests.empty());
  EXPECT_FALSE(IsSelected(b));

  // A click on a control brings the keys back to the design surface.
  Click(a);
  // Clicking a control moves focus to the container, where the shortcuts work again.
  EXPECT_EQ(QApplication::focusWidget(), FContainer.data());
  Key(Qt::Key_A, Qt::ControlModifier);
  EXPECT_TRUE(IsSelected(b));
  // Ctrl+A selects both bound controls and reports them in binding order.
  EXPECT_EQ(FHost->SelectionReports.back().List, Media({a, b}));
  Key(Qt::Key_Delete, Qt::NoModifier);
  ASSERT_EQ(FHost->DeleteRequests.size(), 1u);
  // Delete only asks the host, passing the whole selection.
  EXPECT_EQ(FHost->DeleteRequests[0], Media({a, b}));
  EXPECT_TRUE(IsSelected(a)) << "the host clears the selection itself";
}

TEST_F(Keys, ATextFieldOnTheSurfaceKeepsItsKeys) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  QLabel* b = AddCon(QRect(300, 50, 100, 80));
  // A media's in-place editor: a text field inside a bound control.
  auto* editor = new QPlainTextEdit(a);
  editor->setGeometry(0, 0, 100, 80);
  editor->show();
  Management().AddActiveCon(a);
  editor->setFocus();
  ASSERT_EQ(QApplication::focusWidget(), editor);
  Key(Qt::Key_Right, Qt::ShiftModifier, editor);
  Key(Qt::Key_Delete, Qt::NoModifier, editor);
  Key(Qt::Key_A, Qt::ControlModifier, editor);
  EXPECT_EQ(a->pos(), QPoint(100, 50));
  EXPECT_TRUE(FHost->DeleteRequests.empty());
  EXPECT_FALSE(IsSelected(b));
}

TEST_F(Keys, ASecondDeleteWhileTheHostDeletesIsDropped) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Management().AddActiveCon(a);
  // The host callback runs while the first delete is being handled and starts a second one; that
  // nested call adds no request.
  FHost->OnDeleteCons = [this] { LayOutCon().HandleIDEShortCutKey().ShortCutKey_Delete(); };
  LayOutCon().HandleIDEShortCutKey().ShortCutKey_Delete();
  EXPECT_EQ(FHost->DeleteRequests.size(), 1u);
  FHost->OnDeleteCons = nullptr;
  LayOutCon().HandleIDEShortCutKey().ShortCutKey_Delete();
  EXPECT_EQ(FHost->DeleteRequests.size(), 2u);
  Management().ClearActiveCon();
  // With no selection, Delete sends no request at all.
  LayOutCon().HandleIDEShortCutKey().ShortCutKey_Delete();
  EXPECT_EQ(FHost->DeleteRequests.size(), 2u) << "nothing selected, nothing asked";
}

TEST_F(Keys, DisablingTheHookNests) {
  QLabel* a = AddCon(QRect(100, 50, 100, 80));
  Management().AddActiveCon(a);
  TLaidOutMessage& hook = Management().LaidOutMessage();
  // Two disables need two enables before keys move the selection again.
  hook.DisableHandleMessage();  // a menu
  hook.DisableHandleMessage();  // a project load started from it
  hook.EnableHandleMessage();   // the load ends
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(a->pos(), QPoint(100, 50)) << "still inside the menu";
  hook.EnableHandleMessage();
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(a->pos(), QPoint(101, 50));
  hook.EnableHandleMessage();  // unmatched: harmless
  Key(Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(a->pos(), QPoint(102, 50));
}

}  // namespace
}  // namespace tessel::test
