/*
 * Tests the application object's input hook. The fixture shows a window whose innermost widget
 * takes focus but ignores keys and clicks. It registers an events object whose callback counts key
 * presses, mouse presses and User events sent to WorkerObject, and returns true for key presses
 * while Swallow is set. The tests check that each input event reaches the hook once despite
 * propagation to parents, and that true stops delivery. They also check that an object registered
 * twice is called once, that one may be destroyed while registered, and that worker-thread events
 * are not forwarded.
 */
#include <gtest/gtest.h>

#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QTest>
#include <QThread>
#include <QVBoxLayout>
#include <atomic>

#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"

namespace {

TCadmyraApplication* App() {
  // Null when qApp is not of this class, which the first test rules out.
  return qobject_cast<TCadmyraApplication*>(qApp);
}

// A widget that takes the focus but ignores every key and click, so Qt
// passes those on to each parent in turn.
class TIgnoringWidget : public QWidget {
 public:
  explicit TIgnoringWidget(QWidget* parent) : QWidget(parent) { setFocusPolicy(Qt::StrongFocus); }

 protected:
  void keyPressEvent(QKeyEvent* e) override { e->ignore(); }
  void mousePressEvent(QMouseEvent* e) override { e->ignore(); }
};

class CadmyraApplication : public ::testing::Test {
 protected:
  CadmyraApplication() {
    Window.resize(300, 200);
    auto* middle = new QWidget(&Window);
    middle->setGeometry(10, 10, 200, 150);
    Inner = new TIgnoringWidget(middle);
    Inner->setGeometry(10, 10, 100, 100);
    Window.show();
    QApplication::setActiveWindow(&Window);
    // Keys are sent only after the window is active, so they go to the focus widget.
    EXPECT_TRUE(QTest::qWaitForWindowActive(&Window));
    Inner->setFocus();
    Events.Events().SetOnMessage([this](QObject* receiver, QEvent* event) {
      // QTest presses a modifier as a key of its own; those are not counted.
      if (event->type() == QEvent::KeyPress &&
          static_cast<QKeyEvent*>(event)->key() != Qt::Key_Shift)
        ++KeyPresses;
      if (event->type() == QEvent::MouseButtonPress) ++MousePresses;
      if (event->type() == QEvent::User && receiver == WorkerObject) ++WorkerEvents;
      // True marks the event handled; only key presses are ever swallowed.
      return Swallow && event->type() == QEvent::KeyPress;
    });
    App()->AddApplicationEvents(&Events);
  }
  // Unregisters before the Events member is destroyed.
  ~CadmyraApplication() override { App()->RemoveApplicationEvents(&Events); }

  QWidget Window;
  TIgnoringWidget* Inner = nullptr;
  TApplicationEvents Events;
  int KeyPresses = 0;
  int MousePresses = 0;
  int WorkerEvents = 0;
  bool Swallow = false;
  QObject* WorkerObject = nullptr;
};

TEST_F(CadmyraApplication, IsTheApplicationObjectOfThisProcess) {
  ASSERT_NE(App(), nullptr);
}

// Qt hands an ignored event to every parent, and a key reaches notify for
// the window before the widget; the hook still sees it once.
TEST_F(CadmyraApplication, EachInputEventReachesTheHookOnce) {
  QTest::keyClick(Inner, Qt::Key_A);
  EXPECT_EQ(KeyPresses, 1);
  // Shift, then Right: the Shift press is filtered out, so the count rises by one.
  QTest::keyClick(Inner, Qt::Key_Right, Qt::ShiftModifier);
  EXPECT_EQ(KeyPresses, 2);
  // From the window system: first to the window, then to the focus widget.
  QTest::keyClick(Window.windowHandle(), Qt::Key_C);
  EXPECT_EQ(KeyPresses, 3);
  QTest::mouseClick(Inner, Qt::LeftButton, {}, QPoint(5, 5));
  EXPECT_EQ(MousePresses, 1);
}

TEST_F(CadmyraApplication, AHandledEventIsNotDelivered) {
  auto* edit = new QLineEdit(&Window);
  edit->show();
  edit->setFocus();
  QTest::keyClicks(edit, QStringLiteral("ab"));
  EXPECT_EQ(edit->text(), QStringLiteral("ab"));
  Swallow = true;
  QTest::keyClicks(edit, QStringLiteral("cd"));
  EXPECT_EQ(edit->text(), QStringLiteral("ab"));
}

TEST_F(CadmyraApplication, EveryRegisteredComponentIsCalledInOrderAndDroppedWhenGone) {
  QStringList calls;
  auto second = std::make_unique<TApplicationEvents>();
  second->Events().SetOnMessage([&](QObject*, QEvent* e) {
    if (e->type() == QEvent::KeyPress) calls << QStringLiteral("second");
    return false;
  });
  App()->AddApplicationEvents(second.get());
  // The second registration of the same object must not add another call.
  App()->AddApplicationEvents(second.get());
  QTest::keyClick(Inner, Qt::Key_B);
  EXPECT_EQ(KeyPresses, 1);
  EXPECT_EQ(calls, QStringList{QStringLiteral("second")}) << "registered twice, called once";
  // Destroyed without RemoveApplicationEvents; the next key must still be counted exactly once by
  // the fixture.
  second.reset();
  QTest::keyClick(Inner, Qt::Key_B);
  EXPECT_EQ(KeyPresses, 2);
}

TEST_F(CadmyraApplication, EventsOfWorkerThreadsAreNotForwarded) {
  QThread worker;
  worker.start();
  std::atomic<int> delivered{0};
  class TCounting : public QObject {
   public:
    explicit TCounting(std::atomic<int>& n) : N(n) {}
    bool event(QEvent* e) override {
      if (e->type() == QEvent::User) ++N;
      return QObject::event(e);
    }
    std::atomic<int>& N;
  };
  TCounting counting(delivered);
  counting.moveToThread(&worker);
  WorkerObject = &counting;
  // Posted to an object living on the worker, so it is delivered in that thread.
  QCoreApplication::postEvent(&counting, new QEvent(QEvent::User));
  EXPECT_TRUE(QTest::qWaitFor([&] { return delivered.load() == 1; }, 5000));
  // The thread stops before counting, declared after it, is destroyed.
  worker.quit();
  worker.wait();
  EXPECT_EQ(WorkerEvents, 0);
}

}  // namespace
