/*
 * Loads the built library with dlopen, binds its exports by name, and drives them against a real
 * Qt window. The tests check that every listed export is present and that nothing else is
 * exported. They check that calls made before DllRun return null or -1, that a run and free can
 * repeat, and that the library closes and loads again in the same process. TCountingHost records
 * what the library reports. TForwarder routes application events through the events object for the
 * length of one run. TLoadedLibrary owns the handle.
 */
#include <tessel/TesselHost.h>

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTest>
#include <QWidget>

#include <dlfcn.h>

#include <cstdio>
#include <memory>
#include <set>
#include <string>

namespace {

using namespace tessel;

// Keeps the last list each call received, plus counters. IsEnableFullScreen answers true for every
// media.
class TCountingHost : public IMediaModule, public IDesignedObject {
 public:
  void SelectDesignPanel() override { ++SelectDesignPanelCount; }
  void DeleteCons(const TDesignedMediaList& list) override { Deleted = list; }
  void SelectMediaOnDesignPanel(const TDesignedMediaList& list, bool) override {
    Selected = list;
    ++SelectionReports;
  }
  void ChangeConPositionByDrag(const TDesignedMediaList& list) override {
    Moved = list;
    ++PositionReports;
  }
  bool IsEnableFullScreen(TDesignedMediaRef) override { return true; }

  int SelectDesignPanelCount = 0, SelectionReports = 0, PositionReports = 0;
  TDesignedMediaList Selected, Moved, Deleted;
};

// The program's notify override, in miniature.
class TForwarder : public QObject {
 public:
  // Installed on qApp, the filter sees every object's events before the objects do. Qt drops an
  // event when Handle returns true.
  explicit TForwarder(TTesselAppEvents& events) : FEvents(events) {
    qApp->installEventFilter(this);
  }
  // Filtering lasts only as long as this object, which in RunOnce is one run.
  ~TForwarder() override { qApp->removeEventFilter(this); }
  bool eventFilter(QObject* r, QEvent* e) override { return FEvents.Handle(r, e); }

 private:
  TTesselAppEvents& FEvents;
};

// Accepting key events stops them from travelling on to the window.
class TKeyTaker : public QWidget {
 protected:
  void keyPressEvent(QKeyEvent* e) override { e->accept(); }
  void keyReleaseEvent(QKeyEvent* e) override { e->accept(); }
};

// One dlopen of a library, closed at the end unless the test closed it.
class TLoadedLibrary {
 public:
  // RTLD_NOW resolves every symbol at load, so an unresolved dependency fails here. RTLD_LOCAL
  // keeps the library's symbols from resolving references in libraries loaded later. The handle is
  // null on failure, and dlerror says why.
  explicit TLoadedLibrary(const char* path) : FHandle(dlopen(path, RTLD_NOW | RTLD_LOCAL)) {}
  // Close nulls the handle, so a library the test has already closed is not closed again.
  ~TLoadedLibrary() {
    if (FHandle) dlclose(FHandle);
  }
  TLoadedLibrary(const TLoadedLibrary&) = delete;
  TLoadedLibrary& operator=(const TLoadedLibrary&) = delete;

  bool IsLoaded() const { return FHandle != nullptr; }
  void* Symbol(const char* name) const { return dlsym(FHandle, name); }
  template <typename T>
  T Proc(const char* name) const {
    // Yields null for a missing name, so any member of TBoundExports may be null.
    return reinterpret_cast<T>(Symbol(name));
  }
  // Returns dlclose's result, 0 on success. The handle is dropped either way.
  int Close() {
    const int rc = dlclose(FHandle);
    FHandle = nullptr;
    return rc;
  }

 private:
  void* FHandle;
};

// The exports the tests call, bound by name as the program binds them.
struct TBoundExports {
  // Only DllRun and DllFree are checked for null before use, in RunOnce.
  explicit TBoundExports(const TLoadedLibrary& lib)
      : DllRun(lib.Proc<TDllRunProc>("DllRun")),
        DllFree(lib.Proc<TDllFreeProc>("DllFree")),
        AddDragCon(lib.Proc<TAddDragConProc>("AddDragCon")),
        AddActiveCon(lib.Proc<TAddActiveConProc>("AddActiveCon")),
        RangeCon(lib.Proc<TRangeConProc>("RangeCon")),
        GetActiveDesignedMediaList(
            lib.Proc<TGetActiveDesignedMediaListProc>("GetActiveDesignedMediaList")),
        UpdateZOrderConsList(lib.Proc<TUpdateZOrderConsListProc>("UpdateZOrderConsList")),
        GetConZOrder(lib.Proc<TGetConZOrderProc>("GetConZOrder")),
        DisableHandleMessage(lib.Proc<TDisableHandleMessageProc>("DisableHandleMessage")),
        EnableHandleMessage(lib.Proc<TEnableHandleMessageProc>("EnableHandleMessage")),
        ShortCutKey_Delete(lib.Proc<TShortCutKey_DeleteProc>("ShortCutKey_Delete")),
        ClearActiveCon(lib.Proc<TClearActiveConProc>("ClearActiveCon")),
        ClearLaidOutCon(lib.Proc<TClearLaidOutConProc>("ClearLaidOutCon")) {}

  TDllRunProc DllRun;
  TDllFreeProc DllFree;
  TAddDragConProc AddDragCon;
  TAddActiveConProc AddActiveCon;
  TRangeConProc RangeCon;
  TGetActiveDesignedMediaListProc GetActiveDesignedMediaList;
  TUpdateZOrderConsListProc UpdateZOrderConsList;
  TGetConZOrderProc GetConZOrder;
  TDisableHandleMessageProc DisableHandleMessage;
  TEnableHandleMessageProc EnableHandleMessage;
  TShortCutKey_DeleteProc ShortCutKey_Delete;
  TClearActiveConProc ClearActiveCon;
  TClearLaidOutConProc ClearLaidOutCon;
};

class TesselLibrary : public ::testing::Test {
 protected:
  // The host is made afresh for each test, so its counters start at zero.
  void SetUp() override {
    FWindow = std::make_unique<QWidget>();
    FWindow->setGeometry(10, 10, 640, 480);
    FContainer = new TKeyTaker;
    FContainer->setParent(FWindow.get());
    FContainer->setGeometry(10, 10, 600, 400);
    FWindow->show();
    QApplication::setActiveWindow(FWindow.get());
    ASSERT_TRUE(QTest::qWaitForWindowActive(FWindow.get()));
    FContainer->setFocus();
    FHost = std::make_shared<TCountingHost>();
  }

  // One run of the loaded library: bind, select, move by key, free.
  void RunOnce(const TBoundExports& x) {
    // An ASSERT failure here returns from RunOnce only, not from the test.
    ASSERT_TRUE(x.DllRun && x.DllFree);
    TForwarder forwarder(FAppEvents);
    x.DllRun(FWindow.get(), FContainer, &FAppEvents, FHost, FHost);
    // A count above 1 shows that the library holds its own shared_ptr copies of the host.
    EXPECT_GT(FHost.use_count(), 1) << "the library keeps the host's interfaces";

    auto* label = new QLabel(FContainer);
    label->setGeometry(50, 60, 100, 40);
    label->show();
    TLaidOutCon* record = x.AddDragCon(label, label);
    ASSERT_NE(record, nullptr);
    // A control already bound is refused: the second bind returns null.
    EXPECT_EQ(x.AddDragCon(label, label), nullptr);
    x.AddActiveCon(label);

    // Shift+Right moves the selected control by one pixel, from 50 to 51, and reports one position
    // change to the host.
    const int before = FHost->PositionReports;
    QTest::keyClick(FContainer, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(label->pos(), QPoint(51, 60));
    EXPECT_EQ(FHost->PositionReports, before + 1);
    // While message handling is disabled, the key leaves the label at 51. After it is enabled
    // again, the label moves to 52.
    x.DisableHandleMessage();
    QTest::keyClick(FContainer, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(label->pos(), QPoint(51, 60));
    x.EnableHandleMessage();
    QTest::keyClick(FContainer, Qt::Key_Right, Qt::ShiftModifier);
    EXPECT_EQ(label->pos(), QPoint(52, 60));

    // With one control selected, RangeCon(1) gives it the container's whole 600×400 area at (0,
    // 0).
    x.RangeCon(1);
    EXPECT_EQ(label->geometry(), QRect(0, 0, 600, 400));
    const TDesignedMediaList* list = x.GetActiveDesignedMediaList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(*list, TDesignedMediaList{label});
    x.UpdateZOrderConsList();
    // The label is the only bound control, so its z order is 0. Outside a run the same query gives
    // -1.
    EXPECT_EQ(x.GetConZOrder(label), 0);
    // The delete shortcut does not delete anything itself; it hands the selected list to the host.
    x.ShortCutKey_Delete();
    EXPECT_EQ(FHost->Deleted, TDesignedMediaList{label});

    // Freed with a control still selected and bound: everything is let go.
    x.DllFree();
    // After DllFree, the test's FHost is again the only owner.
    EXPECT_EQ(FHost.use_count(), 1) << "DllFree releases the host's interfaces";
    EXPECT_FALSE(FAppEvents.OnMessage()) << "the slot is given back as it was";
    // The forwarder is still installed here, so this click passes through Handle after the free.
    // The label is deleted so the next run starts with an empty container.
    QTest::mouseClick(label, Qt::LeftButton);
    delete label;
  }

  TTesselAppEvents FAppEvents;
  std::unique_ptr<QWidget> FWindow;
  QWidget* FContainer = nullptr;
  std::shared_ptr<TCountingHost> FHost;
};

// Also compares the library's ABI version with the header's constant.
TEST_F(TesselLibrary, EveryExportIsThereByName) {
  TLoadedLibrary lib(TESSEL_LIBRARY_PATH);
  ASSERT_TRUE(lib.IsLoaded()) << dlerror();
  for (const char* name : csTesselExportNames) EXPECT_NE(lib.Symbol(name), nullptr) << name;
  auto version = lib.Proc<TTesselAbiVersionProc>("TesselAbiVersion");
  ASSERT_NE(version, nullptr);
  EXPECT_EQ(version(), csTesselAbiVersion);
}

TEST_F(TesselLibrary, ExportsNothingButItsFunctions) {
  // nm -D --defined-only lists the library's dynamic symbols. The path is quoted for the shell.
  const std::string command = std::string("nm -D --defined-only '") + TESSEL_LIBRARY_PATH + "'";
  // The deleter is pclose, so the pipe is closed when the pointer leaves scope.
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(popen(command.c_str(), "r"), pclose);
  ASSERT_NE(pipe, nullptr);
  std::set<std::string> functions;
  char line[1024];
  while (fgets(line, sizeof line, pipe.get())) {
    char type = 0;
    char name[900] = {};
    // %*s skips the address; the type letter and name follow. Only T (code) and W (weak) count, so
    // data symbols are ignored. The 899 limit fits the 900-byte buffer.
    if (std::sscanf(line, "%*s %c %899s", &type, name) == 2 && (type == 'T' || type == 'W'))
      functions.insert(name);
  }
  const std::set<std::string> expected(csTesselExportNames.begin(), csTesselExportNames.end());
  // Set equality: no export is missing and none is extra.
  EXPECT_EQ(functions, expected);
}

// Without DllRun, queries return null or -1, actions do nothing, and DllFree is accepted.
TEST_F(TesselLibrary, CallsOutsideARunDoNothing) {
  TLoadedLibrary lib(TESSEL_LIBRARY_PATH);
  ASSERT_TRUE(lib.IsLoaded()) << dlerror();
  TBoundExports x(lib);
  QLabel label(FContainer);
  EXPECT_EQ(x.AddDragCon(&label, &label), nullptr);
  EXPECT_EQ(x.GetActiveDesignedMediaList(), nullptr);
  EXPECT_EQ(x.GetConZOrder(&label), -1);
  x.RangeCon(0);
  x.ShortCutKey_Delete();
  x.DllFree();
  EXPECT_EQ(FHost->PositionReports, 0);
}

// Two runs share one load and one set of bound pointers. The library must then close with dlclose
// returning 0 and load again.
TEST_F(TesselLibrary, RunsAndFreesTwiceAndUnloads) {
  {
    TLoadedLibrary lib(TESSEL_LIBRARY_PATH);
    ASSERT_TRUE(lib.IsLoaded()) << dlerror();
    TBoundExports x(lib);
    RunOnce(x);
    RunOnce(x);
    EXPECT_EQ(lib.Close(), 0) << dlerror();
  }
  // Loaded afresh into the same process.
  TLoadedLibrary lib(TESSEL_LIBRARY_PATH);
  ASSERT_TRUE(lib.IsLoaded()) << dlerror();
  // The temporary binding lives until the end of the full expression, so it outlasts RunOnce.
  RunOnce(TBoundExports(lib));
  EXPECT_EQ(lib.Close(), 0) << dlerror();
}

// The incomplete build must have every listed export except UnLockView.
TEST_F(TesselLibrary, TheIncompleteBuildLacksExactlyUnLockView) {
  TLoadedLibrary lib(TESSEL_INCOMPLETE_LIBRARY_PATH);
  ASSERT_TRUE(lib.IsLoaded()) << dlerror();
  for (const char* name : csTesselExportNames) {
    if (std::string(name) == "UnLockView")
      EXPECT_EQ(lib.Symbol(name), nullptr);
    else
      EXPECT_NE(lib.Symbol(name), nullptr) << name;
  }
}

}  // namespace
