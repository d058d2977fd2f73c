/*
 * Tests TCursorPointerTracker, which watches the design panel, its child controls and the cursor
 * button in a shown window. It records the pointer in panel coordinates into the cursor list's
 * Pointer. The current page's TPageMedia_Cursor combines that position with its mode to set
 * IsCursorState, shows its cursor as the application override cursor, and sets the button's icon.
 * Cursor N is 8 + N pixels square with its hotspot at (N, N), so the override cursor's width tells
 * which cursor is shown.
 */
#include <gtest/gtest.h>

#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QPushButton>
#include <QShortcut>
#include <QTest>
#include <QVBoxLayout>

#include "CursorFixture.h"
#include "views/pagemedia/uCursorPointerTracker.h"

using namespace cursortest;

namespace {

// A window with a design panel (and a media control on it) beside another
// widget, a cursor button, and three installed cursors.
class CursorMode : public ::testing::Test {
 protected:
  void SetUp() override {
    // Cursors 1, 2 and 3 are 9, 10 and 11 pixels wide.
    for (int n = 1; n <= 3; ++n)
      P.AddCursor(n, MakeIco(MarkedPicture({8 + n, 8 + n}, {n, n}), QPoint(n, n)));
    // Disable.ico is written as a plain icon, without a hotspot.
    WriteFile(P.Folder() + "Disable.ico", MakeIco(MarkedPicture({12, 12}, {0, 0})));
    P.Build();
    Window.resize(400, 300);
    Panel = new QWidget(&Window);
    // The panel sits at (50, 40) with size 200 x 150, and Outside sits at (300, 40), to its right.
    Panel->setGeometry(50, 40, 200, 150);
    Media = new QWidget(Panel);
    Media->setGeometry(10, 10, 50, 50);
    Outside = new QWidget(&Window);
    Outside->setGeometry(300, 40, 80, 80);
    Button = new QPushButton(QStringLiteral("光标(F2)"), &Window);
    Button->setGeometry(300, 200, 80, 24);
    Window.show();
    Tracker = std::make_unique<TCursorPointerTracker>(*P.Pages, Panel, Button);
  }
  void TearDown() override {
    // The tracker is freed first, then every override cursor is popped, so the next test starts
    // with the plain arrow.
    Tracker.reset();
    while (QGuiApplication::overrideCursor()) QGuiApplication::restoreOverrideCursor();
  }

  // A plain move over Widget at its local position, as the platform sends it.
  void MoveOver(QWidget* Widget, QPoint Local) {
    // The event carries the local and global positions, as a platform move would; the tracker
    // turns them into panel coordinates.
    const QPointF global = Widget->mapToGlobal(QPointF(Local));
    QMouseEvent move(QEvent::MouseMove, QPointF(Local), global, Qt::NoButton, Qt::NoButton,
                     Qt::NoModifier);
    QApplication::sendEvent(Widget, &move);
  }
  void Enter(QWidget* Widget, QPoint Local) {
    const QPointF local(Local);
    // The local position doubles as the window position, and the global position is mapped from
    // the widget.
    QEnterEvent enter(local, local, Widget->mapToGlobal(local));
    QApplication::sendEvent(Widget, &enter);
  }
  // 0: the arrow; otherwise the size of the cursor shown (it tells them apart).
  int ShownCursorWidth() {
    // No override cursor means the arrow is shown.
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor ? cursor->pixmap().width() : 0;
  }

  TCursorProgramme P;
  QWidget Window;
  QWidget* Panel = nullptr;
  QWidget* Media = nullptr;
  QWidget* Outside = nullptr;
  QPushButton* Button = nullptr;
  std::unique_ptr<TCursorPointerTracker> Tracker;
};

TEST_F(CursorMode, PointerPositionComesFromEventsInPanelCoordinates) {
  MoveOver(Panel, {30, 20});
  EXPECT_EQ(P.List().Pointer.Position(), QPoint(30, 20));
  EXPECT_TRUE(P.List().Pointer.IsInDesignPanel());

  MoveOver(Media, {5, 7});  // the media sits at (10, 10) on the panel
  EXPECT_EQ(P.List().Pointer.Position(), QPoint(15, 17));
  EXPECT_TRUE(P.List().Pointer.IsInDesignPanel());

  MoveOver(Outside, {1, 1});  // left of the panel's origin by the window layout
  // Outside's origin (300, 40) minus the panel's (50, 40) is (250, 0), so local (1, 1) becomes
  // (251, 1), beyond the panel's width of 200.
  EXPECT_EQ(P.List().Pointer.Position(), QPoint(251, 1));
  EXPECT_FALSE(P.List().Pointer.IsInDesignPanel());

  // (199, 149) is the panel's last pixel, so it still counts as inside.
  MoveOver(Panel, {199, 149});
  EXPECT_TRUE(P.List().Pointer.IsInDesignPanel());
  QEvent leave(QEvent::Leave);
  QApplication::sendEvent(Panel, &leave);
  EXPECT_FALSE(P.List().Pointer.IsInDesignPanel());
  // Leave clears the inside flag but keeps the last position.
  EXPECT_EQ(P.List().Pointer.Position(), QPoint(199, 149));
}

TEST_F(CursorMode, ControlsOnThePanelReportPlainMovesOnceEntered) {
  auto* late = new QWidget(Panel);  // a media added after start-up
  late->setGeometry(100, 100, 20, 20);
  late->show();
  EXPECT_FALSE(late->hasMouseTracking());
  // Entering a control on the panel switches on its mouse tracking, so plain moves reach it
  // afterwards; its (100, 100) plus (2, 3) gives (102, 103).
  Enter(late, {2, 3});
  EXPECT_TRUE(late->hasMouseTracking());
  EXPECT_EQ(P.List().Pointer.Position(), QPoint(102, 103));
  Enter(Outside, {0, 0});
  // Widgets outside the panel keep mouse tracking off.
  EXPECT_FALSE(Outside->hasMouseTracking());
}

TEST_F(CursorMode, CursorShowsOnlyWhileModeIsOnAndPointerOverPanel) {
  TPageMedia_Cursor& cursor = P.Cursor();
  cursor.FCurrentIndex = 2;
  MoveOver(Panel, {20, 20});
  // With the mode off, a pointer over the panel does not activate the cursor.
  EXPECT_FALSE(cursor.IsCursorState);
  EXPECT_EQ(ShownCursorWidth(), 0);

  cursor.SetCursorModel(true);
  EXPECT_TRUE(cursor.IsCursorState);
  EXPECT_EQ(ShownCursorWidth(), 10);  // cursor 2 is 10 pixels wide
  // The hotspot (2, 2) comes from cursor 2's container.
  EXPECT_EQ(QGuiApplication::overrideCursor()->hotSpot(), QPoint(2, 2));

  MoveOver(Outside, {3, 3});
  EXPECT_FALSE(cursor.IsCursorState);
  EXPECT_EQ(ShownCursorWidth(), 0);
  // SampledState follows IsCursorState, so leaving the panel also drops the cursor from what is
  // sampled.
  EXPECT_FALSE(cursor.SampledState().IsCursorState);

  MoveOver(Media, {3, 3});
  EXPECT_TRUE(cursor.IsCursorState);
  EXPECT_EQ(ShownCursorWidth(), 10);
  EXPECT_TRUE(cursor.SampledState().IsCursorState);
  EXPECT_EQ(cursor.SampledState().CursorIndex, 2);

  // With no argument SetCursorModel toggles the mode, and here it was on.
  cursor.SetCursorModel();  // the toggle switches it off
  EXPECT_FALSE(cursor.FIsCursorModel);
  EXPECT_EQ(ShownCursorWidth(), 0);
  cursor.SetCursorModel(true);
  // Reset turns the mode off and brings back the arrow.
  cursor.Reset();
  EXPECT_FALSE(cursor.FIsCursorModel);
  EXPECT_EQ(ShownCursorWidth(), 0);
}

TEST_F(CursorMode, StoredNumberBeyondTheListShowsCursorOne) {
  P.Cursor().FCurrentIndex = 7;
  MoveOver(Panel, {5, 5});
  P.Cursor().SetCursorModel(true);
  // Number 7 is beyond the three cursors, so cursor 1 is shown (9 wide) and sampled.
  EXPECT_EQ(ShownCursorWidth(), 9);
  EXPECT_EQ(P.Cursor().SampledState().CursorIndex, 1);
}

TEST_F(CursorMode, SelectingACursor) {
  const struct {
    TPageMedia_Cursor::TSelectResult result;
    int chosen;
    bool modeBefore;
    bool modeAfter;
    int indexAfter;
  } cases[] = {
      {TPageMedia_Cursor::TSelectResult::Ok, 3, false, true, 3},
      {TPageMedia_Cursor::TSelectResult::Disable, 3, true, false, 1},
      {TPageMedia_Cursor::TSelectResult::Cancel, 3, true, true, 1},
      {TPageMedia_Cursor::TSelectResult::Cancel, 3, false, false, 1},
  };
  // The pointer is put over the panel first, so any case that ends with the mode on must show a
  // cursor.
  MoveOver(Panel, {5, 5});
  for (const auto& c : cases) {
    TPageMedia_Cursor& cursor = P.Cursor();
    cursor.FCurrentIndex = 1;
    cursor.SetCursorModel(c.modeBefore);
    int preset = -1;
    // The chooser receives the list and the current number as its preset, and returns a result
    // with a chosen number. Ok stores the number and turns the mode on, Disable turns the mode
    // off, and Cancel changes nothing. With the mode on, the width is 8 + number, for example 11
    // for cursor 3.
    cursor.SelectCursor([&](const TPageMedia_CursorList&, int Preset) {
      preset = Preset;
      return TPageMedia_Cursor::TSelection{c.result, c.chosen};
    });
    EXPECT_EQ(preset, 1);
    EXPECT_EQ(cursor.FIsCursorModel, c.modeAfter);
    EXPECT_EQ(cursor.FCurrentIndex, c.indexAfter);
    EXPECT_EQ(ShownCursorWidth(), c.modeAfter ? 8 + c.indexAfter : 0);
  }
}

TEST_F(CursorMode, ButtonPictureFollowsTheMode) {
  TPageMedia_Cursor& cursor = P.Cursor();
  cursor.FCurrentIndex = 3;
  cursor.SetCursorModel(true);
  const QImage on = Button->icon().pixmap(16, 16).toImage();
  cursor.SetCursorModel(false);
  const QImage off = Button->icon().pixmap(16, 16).toImage();
  EXPECT_EQ(on.size(), QSize(16, 16));
  // The button's 16 x 16 picture must differ between the on and off states.
  EXPECT_NE(on, off);
  // Without "Disable.ico" the button keeps what it shows.
  QFile::remove(P.Folder() + "Disable.ico");
  cursor.SetCursorModel(true);
  const QImage again = Button->icon().pixmap(16, 16).toImage();
  cursor.SetCursorModel(false);
  // again is the icon with the mode on, and switching off must leave it unchanged.
  EXPECT_EQ(Button->icon().pixmap(16, 16).toImage(), again);
}

TEST_F(CursorMode, ToggleSwitchesTheCurrentPagesModeExceptWhileLoading) {
  // No loading hook is set yet, so this first toggle switches the mode on.
  Tracker->ToggleCursorModel();
  EXPECT_TRUE(P.Cursor().FIsCursorModel);
  bool loading = true;
  // The tracker asks IsLoadingProject, and while it returns true a toggle changes nothing.
  P.Pages->IsLoadingProject = [&] { return loading; };
  Tracker->ToggleCursorModel();
  EXPECT_TRUE(P.Cursor().FIsCursorModel);
  loading = false;
  Tracker->ToggleCursorModel();
  EXPECT_FALSE(P.Cursor().FIsCursorModel);
  // F2 is the design-time key handling's; the tracker adds no shortcut that
  // would toggle the mode a second time.
  EXPECT_EQ(Window.findChild<QShortcut*>(), nullptr);
}

TEST_F(CursorMode, OnlyTheCurrentPageFollowsThePointer) {
  TPageMedia_Cursor& first = P.Cursor();
  first.SetCursorModel(true);
  // AddPage(true) makes the new page current, so P.Cursor() then returns that page's cursor.
  P.Pages->AddPage(true);
  TPageMedia_Cursor& second = P.Cursor();
  ASSERT_NE(&first, &second);
  MoveOver(Panel, {5, 5});
  EXPECT_FALSE(second.IsCursorState);  // its mode is off
  EXPECT_EQ(ShownCursorWidth(), 0);
  second.SetCursorModel(true);
  // Width 9 is cursor 1's, which the new page's cursor shows.
  EXPECT_EQ(ShownCursorWidth(), 9);
}

}  // namespace
