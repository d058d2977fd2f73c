/*
 * Checks the binding to the external layout library in two situations. When the library cannot be
 * used, each failure is reported once through the reporter and leaves an unbound object on which
 * every call does nothing. With the real library, DllRun hooks the given events and keeps the
 * host. Controls are then bound, selected, ranged, ordered and deleted through the library. Ending
 * the binding frees the library, which releases the host and unhooks the events.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QWidget>

#include "ModalDialogs.h"
#include "entity/designed/uDesignedMedia.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uLayOutConDLL.h"
#include "views/designpanel/uMediaControlFace.h"

namespace {

// Both host interfaces as no-ops. The test reads the use_count of its shared_ptr to tell whether
// the binding kept a reference to it.
class TRecordingHost : public tessel::IMediaModule, public tessel::IDesignedObject {
 public:
  void SelectDesignPanel() override {}
  void DeleteCons(const tessel::TDesignedMediaList&) override {}
  void SelectMediaOnDesignPanel(const tessel::TDesignedMediaList&, bool) override {}
  void ChangeConPositionByDrag(const tessel::TDesignedMediaList&) override {}
  bool IsEnableFullScreen(tessel::TDesignedMediaRef) override { return true; }
};

// A designed media whose control is a shown label at (20, 30, 100, 50) under the given parent. Its
// face is attached at construction and detached in the destructor while the media it was given is
// still whole. Label is a QPointer, so it reads null if the parent deletes the label first.
class TLabelMedia : public TDesignedMedia {
 public:
  explicit TLabelMedia(QWidget* parent) : TDesignedMedia(nullptr), Label(new QLabel(parent)) {
    Label->setGeometry(20, 30, 100, 50);
    Label->show();
    AttachFace(std::make_unique<TMediaControlFace>(*this, Label, Label, true));
  }
  ~TLabelMedia() override { DetachFace(); }
  QPointer<QLabel> Label;
};

// Name becomes the suffix of the test name, Path is handed to the binding, and Expected is the
// exact list of texts the reporter must receive.
struct TFailureCase {
  const char* Name;
  QString Path;
  QStringList Expected;
};

class LayOutConDLLFailure : public ::testing::TestWithParam<TFailureCase> {};

// A library that cannot be used reports itself and leaves a binding on
// which every call is safe and does nothing.
TEST_P(LayOutConDLLFailure, ReportsAndStaysUnbound) {
  const TFailureCase& c = GetParam();
  QStringList reported;
  {
    // The reporter collects texts instead of showing a box, so the test can compare the whole
    // list.
    TLayOutConDLL dll(c.Path, [&](const QString& text) { reported << text; });
    EXPECT_FALSE(dll.IsBound());
    EXPECT_EQ(reported, c.Expected);

    QWidget container;
    TLabelMedia media(&container);
    // An unbound library binds nothing: the result is null and the media's LaidOutCon stays null.
    EXPECT_EQ(dll.AddDragCon(media.BindCon(), &media), nullptr);
    EXPECT_EQ(media.LaidOutCon, nullptr);
    EXPECT_TRUE(dll.GetActiveDesignedMediaList().empty());
    // Minus one stands for a control the binding has no order for.
    EXPECT_EQ(dll.GetConZOrder(media.BindCon()), -1);
    tessel::TTesselAppEvents events;
    auto host = std::make_shared<TRecordingHost>();
    // Unbound, DllRun starts nothing and keeps no host: use_count stays 1, the local reference
    // only.
    dll.DllRun(&container, &container, &events, host, host);
    EXPECT_FALSE(dll.IsRunning());
    EXPECT_EQ(host.use_count(), 1);
    dll.SetContainer(&container);
    dll.RefreshCon(media.BindCon(), QRect(0, 0, 5, 5));
    dll.RangeCon(1);
    dll.ShortCutKey_Delete();
    dll.ShortCutKey_Ctrl_A();
    dll.LockView();
    dll.UnLockView();
    dll.DisableHandleMessage();
    dll.EnableHandleMessage();
    // The control is still where TLabelMedia put it, so neither RefreshCon nor RangeCon reached
    // it.
    EXPECT_EQ(media.BindCon()->geometry(), QRect(20, 30, 100, 50));
  }
  // The destructor of the unbound binding adds no report.
  EXPECT_EQ(reported, c.Expected) << "nothing more is reported when the binding ends";
}

// The name lambda gives each case its Name, e.g.
// Cases/LayOutConDLLFailure.ReportsAndStaysUnbound/Missing. The first three cases expect the load
// error naming the path. The last expects a mapping error without the path, for a library that
// loads but lacks UnLockView.
INSTANTIATE_TEST_SUITE_P(
    Cases, LayOutConDLLFailure,
    ::testing::Values(TFailureCase{"Missing",
                                   QStringLiteral("/nonexistent/folder/libtessel.so"),
                                   {QStringLiteral("装载 /nonexistent/folder/libtessel.so 错误!")}},
                      // Never a library the loader finds on its own search path.
                      TFailureCase{"RelativePath",
                                   QStringLiteral("libtessel.so"),
                                   {QStringLiteral("装载 libtessel.so 错误!")}},
                      // This source file: it exists, but is no library.
                      TFailureCase{"NotALibrary",
                                   QStringLiteral(__FILE__),
                                   {QStringLiteral("装载 " __FILE__ " 错误!")}},
                      TFailureCase{"LacksUnLockView",
                                   QStringLiteral(TESSEL_INCOMPLETE_LIBRARY_PATH),
                                   {QStringLiteral("DLL函数映射错误!")}}),
    [](const auto& info) { return std::string(info.param.Name); });

// No reporter is passed, so the default one runs. It shows its box during the constructor, which
// is why the watcher is set up first.
TEST(LayOutConDLL, DefaultReporterShowsACriticalBoxCaptionedAsAFatalError) {
  QString text;
  QMessageBox::Icon icon = QMessageBox::NoIcon;
  TModalDialogWatcher watcher([&](QWidget* w) {
    if (auto* box = qobject_cast<QMessageBox*>(w)) {
      text = box->text();
      icon = box->icon();
    }
  });
  TLayOutConDLL dll(QStringLiteral("/nonexistent/libtessel.so"));
  EXPECT_FALSE(dll.IsBound());
  // Exactly one modal dialog appeared.
  ASSERT_EQ(watcher.Count(), 1);
  EXPECT_EQ(watcher.Titles().front(), QStringLiteral("严重错误"));
  EXPECT_EQ(text, QStringLiteral("装载 /nonexistent/libtessel.so 错误!"));
  EXPECT_EQ(icon, QMessageBox::Critical);
}

// DefaultLibraryPath is compared canonically with the build's library path, so symlinks or "./"
// and "../" in either spelling do not matter.
TEST(LayOutConDLL, TheProgramsLibraryLiesBesideIt) {
  const QString path = TLayOutConDLL::DefaultLibraryPath();
  EXPECT_TRUE(QFileInfo(path).isAbsolute());
  EXPECT_EQ(QFileInfo(path).canonicalFilePath(),
            QFileInfo(QStringLiteral(TESSEL_LIBRARY_PATH)).canonicalFilePath());
}

// A shown 400 by 300 window with a container filling it, an event source to hand to the library,
// and a shared host.
class LayOutConDLLBound : public ::testing::Test {
 protected:
  LayOutConDLLBound() {
    Window.resize(400, 300);
    Container = new QWidget(&Window);
    Container->setGeometry(0, 0, 400, 300);
    Window.show();
  }

  QWidget Window;
  QWidget* Container;
  TApplicationEvents Events;
  std::shared_ptr<TRecordingHost> Host = std::make_shared<TRecordingHost>();
};

// Runs the real library end to end and checks that nothing is reported and everything is released
// when the binding ends.
TEST_F(LayOutConDLLBound, RunsTheRealLibraryAndFreesItWithTheBinding) {
  QStringList reported;
  {
    TLayOutConDLL dll(TLayOutConDLL::DefaultLibraryPath(),
                      [&](const QString& text) { reported << text; });
    ASSERT_TRUE(dll.IsBound());
    dll.DllRun(&Window, Container, &Events.Events(), Host, Host);
    ASSERT_TRUE(dll.IsRunning());
    // More than one owner means the library kept the host.
    EXPECT_GT(Host.use_count(), 1);
    EXPECT_TRUE(Events.Events().OnMessage()) << "the library hooks the events it is given";

    TLabelMedia a(Container), b(Container);
    // Zoom is turned off before binding, so b's state is what the library receives in AddDragCon.
    b.EnabledZoom = false;
    ASSERT_NE(dll.AddDragCon(a.BindCon(), &a), nullptr);
    ASSERT_NE(dll.AddDragCon(b.BindCon(), &b), nullptr);
    EXPECT_NE(a.LaidOutCon, nullptr);
    EXPECT_NE(b.LaidOutCon, nullptr);
    EXPECT_EQ(dll.AddDragCon(a.BindCon(), &a), nullptr) << "bound once only";

    // The zoom state went to the library: a control that may not be resized
    // shows fewer live handles when selected.
    auto visibleHandles = [&] {
      int n = 0;
      for (QWidget* w : Container->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
        if (w != a.BindCon() && w != b.BindCon() && w->isVisible()) ++n;
      return n;
    };
    dll.AddActiveCon(a.BindCon());
    const int zoomable = visibleHandles();
    dll.ClearActiveCon();
    dll.AddActiveCon(b.BindCon());
    const int fixed = visibleHandles();
    dll.ClearActiveCon();
    // A selected zoomable control shows more handles than a fixed one.
    EXPECT_GT(zoomable, fixed);

    dll.AddActiveCon(a.BindCon());
    dll.AddActiveCon(b.BindCon());
    const tessel::TDesignedMediaList selected = dll.GetActiveDesignedMediaList();
    // The list keeps the order in which the controls were made active.
    EXPECT_EQ(selected, (tessel::TDesignedMediaList{&a, &b}));
    dll.ClearActiveCon();
    EXPECT_TRUE(dll.GetActiveDesignedMediaList().empty());
    EXPECT_EQ(selected.size(), 2u) << "a copy outlives the library's next rebuild";

    dll.AddActiveCon(a.BindCon());
    dll.RangeCon(1);
    // Code 1 makes the active control fill the container, (0, 0, 400, 300).
    EXPECT_EQ(a.BindCon()->geometry(), Container->rect());
    dll.RefreshCon(a.BindCon(), QRect(5, 6, 70, 80));
    dll.AddActiveCon(b.BindCon());

    // After the rebuild, a, made first, is at position 0 and b at 1.
    dll.UpdateZOrderConsList();
    EXPECT_EQ(dll.GetConZOrder(a.BindCon()), 0);
    EXPECT_EQ(dll.GetConZOrder(b.BindCon()), 1);
    // Deleting a bound control also drops it from the active list, leaving b alone.
    dll.DeleteLaidOutCon(a.BindCon());
    EXPECT_EQ(dll.GetActiveDesignedMediaList(), tessel::TDesignedMediaList{&b});
  }
  EXPECT_TRUE(reported.isEmpty());
  EXPECT_EQ(Host.use_count(), 1) << "DllFree when the binding ends";
  EXPECT_FALSE(Events.Events().OnMessage());
}

}  // namespace
