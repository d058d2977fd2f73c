/*
 * Loads the layout library with dlopen, looks up each export by name with dlsym into a typed
 * function pointer, and forwards every interface call through those pointers. The constructor runs
 * Load, then BindExports. If binding fails, Unload clears every pointer and closes the handle, so
 * IsBound, which tests only the handle, turns false and every forwarding method does nothing or
 * gives its empty answer. DllRun starts the library at most once, and the destructor checks that
 * before it calls DllFree and unloads. AddDragCon also gives each control the library accepts to
 * the watcher, whose callback passes the control's geometry to RefreshCon.
 */
#include "layoutbinding/uLayOutConDLL.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QMessageBox>

#include <dlfcn.h>

#include "entity/designed/uDesignedMedia.h"

namespace {

// Casts the dlsym result to the export's pointer type; when the name is not exported, proc is left
// null and the result is false.
template <typename TProc>
bool BindProc(void* handle, const char* name, TProc& proc) {
  proc = reinterpret_cast<TProc>(dlsym(handle, name));
  return proc != nullptr;
}

}  // namespace

QString TLayOutConDLL::DefaultLibraryPath() {
  // The executable's folder is an absolute path, and Load requires one.
  return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(csLibraryFileName));
}

void TLayOutConDLL::ShowFatalError(const QString& text) {
  QMessageBox box(QMessageBox::Critical, QStringLiteral("严重错误"), text, QMessageBox::Ok);
  box.exec();
}

QString TLayOutConDLL::LoadErrorText(const QString& path) {
  return QStringLiteral("装载 ") + path + QStringLiteral(" 错误!");
}

QString TLayOutConDLL::MappingErrorText() {
  return QStringLiteral("DLL函数映射错误!");
}

TLayOutConDLL::TLayOutConDLL(const QString& aLibraryPath, TErrorReporter aReportError)
    : FLibraryPath(aLibraryPath), FReportError(std::move(aReportError)) {
  // A failed load has already been reported; the handle stays null, so nothing is bound.
  if (!Load()) return;
  // A partial binding is dropped as a whole: Unload nulls every pointer and closes the handle, so
  // IsBound turns false.
  if (!BindExports()) Unload();
}

TLayOutConDLL::~TLayOutConDLL() {
  // DllFree is called only after a DllRun that went through; a library that was loaded but never
  // started is just unloaded.
  if (FIsRunning && FDllFree) FDllFree();
  FIsRunning = false;
  Unload();
}

bool TLayOutConDLL::Load() {
  // An absolute path: the program's own library, never one found on the
  // loader's search path.
  const QByteArray path = QFile::encodeName(FLibraryPath);
  // A relative path is never passed to dlopen, so it ends as a load error. RTLD_NOW resolves every
  // symbol before dlopen returns, so a missing dependency fails here rather than on a later call.
  FDllHandle = QDir::isAbsolutePath(FLibraryPath) ? dlopen(path.constData(), RTLD_NOW | RTLD_LOCAL)
                                                  : nullptr;
  if (FDllHandle) return true;
  if (FReportError) FReportError(LoadErrorText(FLibraryPath));
  return false;
}

bool TLayOutConDLL::BindExports() {
  // A library built against another boundary would be called with the wrong
  // argument lists; it counts as a library whose exports do not map.
  tessel::TTesselAbiVersionProc abiVersion = nullptr;
  // Short-circuit evaluation calls abiVersion only when it was found; a mismatch stops before any
  // other export is looked up.
  if (!BindProc(FDllHandle, "TesselAbiVersion", abiVersion) ||
      abiVersion() != tessel::csTesselAbiVersion) {
    if (FReportError) FReportError(MappingErrorText());
    return false;
  }
  bool complete = true;
  // Each export is tried even after one has been missing, and each missing name reports the
  // mapping error; complete records whether every one was found.
  auto bind = [&](const char* name, auto& proc) {
    if (BindProc(FDllHandle, name, proc)) return;
    complete = false;
    if (FReportError) FReportError(MappingErrorText());
  };
  bind("SetContainer", FSetContainer);
  bind("AddDragCon", FAddDragCon);
  bind("BindLaidOutCon", FBindLaidOutCon);
  bind("RefreshCon", FRefreshCon);
  bind("RangeCon", FRangeCon);
  bind("AddActiveCon", FAddActiveCon);
  bind("ClearActiveCon", FClearActiveCon);
  bind("DeleteLaidOutCon", FDeleteLaidOutCon);
  bind("ClearLaidOutCon", FClearLaidOutCon);
  bind("ShortCutKey_Delete", FShortCutKey_Delete);
  bind("ShortCutKey_Ctrl_A", FShortCutKey_Ctrl_A);
  bind("GetActiveDesignedMediaList", FGetActiveDesignedMediaList);
  bind("UpdateZOrderConsList", FUpdateZOrderConsList);
  bind("GetConZOrder", FGetConZOrder);
  bind("DisableHandleMessage", FDisableHandleMessage);
  bind("EnableHandleMessage", FEnableHandleMessage);
  bind("DisableZoomLaidOutCon", FDisableZoomLaidOutCon);
  bind("EnableZoomLaidOutCon", FEnableZoomLaidOutCon);
  bind("LockView", FLockView);
  bind("UnLockView", FUnLockView);
  // DllRun and DllFree are required like the others; a library without them stays unbound.
  bind("DllRun", FDllRun);
  bind("DllFree", FDllFree);
  return complete;
}

// The pointers are cleared before dlclose, so none is left pointing into code that is no longer
// mapped. The destructor also calls this when the handle is already null.
void TLayOutConDLL::Unload() {
  FSetContainer = nullptr;
  FAddDragCon = nullptr;
  FBindLaidOutCon = nullptr;
  FRefreshCon = nullptr;
  FRangeCon = nullptr;
  FAddActiveCon = nullptr;
  FClearActiveCon = nullptr;
  FDeleteLaidOutCon = nullptr;
  FClearLaidOutCon = nullptr;
  FShortCutKey_Delete = nullptr;
  FShortCutKey_Ctrl_A = nullptr;
  FGetActiveDesignedMediaList = nullptr;
  FUpdateZOrderConsList = nullptr;
  FGetConZOrder = nullptr;
  FDisableHandleMessage = nullptr;
  FEnableHandleMessage = nullptr;
  FDisableZoomLaidOutCon = nullptr;
  FEnableZoomLaidOutCon = nullptr;
  FLockView = nullptr;
  FUnLockView = nullptr;
  FDllRun = nullptr;
  FDllFree = nullptr;
  if (FDllHandle) dlclose(FDllHandle);
  FDllHandle = nullptr;
}

void TLayOutConDLL::DllRun(QWidget* AHandle, QWidget* ALaidOutContainer,
                           tessel::TTesselAppEvents* aApplicationEvents,
                           std::shared_ptr<tessel::IMediaModule> aIMediaModule,
                           std::shared_ptr<tessel::IDesignedObject> aIDesignedObject) {
  // A call on an unbound library, or any call after the first, is ignored. FIsRunning is set only
  // after the export returns.
  if (!IsBound() || FIsRunning) return;
  FDllRun(AHandle, ALaidOutContainer, aApplicationEvents, std::move(aIMediaModule),
          std::move(aIDesignedObject));
  FIsRunning = true;
}

void TLayOutConDLL::SetContainer(QWidget* ALaidOutContainer) {
  if (IsBound()) FSetContainer(ALaidOutContainer);
}

tessel::TLaidOutCon* TLayOutConDLL::AddDragCon(QWidget* con, TDesignedMedia* DesignedMedia) {
  if (!IsBound()) return nullptr;
  tessel::TLaidOutCon* laidOutCon = FAddDragCon(con, DesignedMedia);
  // Only a control the library accepted is watched; a null handle still goes on to the media
  // below.
  if (laidOutCon) FWatcher.Watch(con);
  if (DesignedMedia) {
    // The media's LaidOutCon is overwritten even with null, and the zoom choice goes through the
    // guarded wrappers.
    DesignedMedia->LaidOutCon = laidOutCon;
    if (DesignedMedia->EnabledZoom)
      EnableZoomLaidOutCon(laidOutCon);
    else
      DisableZoomLaidOutCon(laidOutCon);
  }
  return laidOutCon;
}

void TLayOutConDLL::BindLaidOutCon(tessel::TLaidOutCon* LaidOutCon, QWidget* con,
                                   TDesignedMedia* DesignedMedia) {
  if (IsBound()) FBindLaidOutCon(LaidOutCon, con, DesignedMedia);
}

// For QRect(10, 20, 30, 40) the library gets 10, 20, 40, 60; QRect::right() would give 39, which
// is why width and height are added instead.
void TLayOutConDLL::RefreshCon(QWidget* con, const QRect& Rect) {
  // The library takes the rectangle as left, top, right, bottom with the
  // right and bottom edges exclusive.
  if (IsBound())
    FRefreshCon(con, Rect.left(), Rect.top(), Rect.left() + Rect.width(),
                Rect.top() + Rect.height());
}

void TLayOutConDLL::RangeCon(int RangeStyle) {
  if (IsBound()) FRangeCon(RangeStyle);
}

void TLayOutConDLL::AddActiveCon(QWidget* con) {
  if (IsBound()) FAddActiveCon(con);
}

void TLayOutConDLL::ClearActiveCon() {
  if (IsBound()) FClearActiveCon();
}

void TLayOutConDLL::DeleteLaidOutCon(QWidget* con) {
  if (IsBound()) FDeleteLaidOutCon(con);
}

void TLayOutConDLL::ClearLaidOutCon() {
  if (IsBound()) FClearLaidOutCon();
}

void TLayOutConDLL::ShortCutKey_Delete() {
  if (IsBound()) FShortCutKey_Delete();
}

void TLayOutConDLL::ShortCutKey_Ctrl_A() {
  if (IsBound()) FShortCutKey_Ctrl_A();
}

tessel::TDesignedMediaList TLayOutConDLL::GetActiveDesignedMediaList() {
  if (!IsBound()) return {};
  // The library's list is copied into the return value; a null pointer reads as an empty
  // selection.
  const tessel::TDesignedMediaList* list = FGetActiveDesignedMediaList();
  return list ? *list : tessel::TDesignedMediaList{};
}

void TLayOutConDLL::UpdateZOrderConsList() {
  if (IsBound()) FUpdateZOrderConsList();
}

int TLayOutConDLL::GetConZOrder(QWidget* Con) {
  // When unbound this is also -1, the same answer as for an unknown control.
  return IsBound() ? FGetConZOrder(Con) : -1;
}

void TLayOutConDLL::DisableHandleMessage() {
  if (IsBound()) FDisableHandleMessage();
}

void TLayOutConDLL::EnableHandleMessage() {
  if (IsBound()) FEnableHandleMessage();
}

void TLayOutConDLL::DisableZoomLaidOutCon(tessel::TLaidOutCon* LaidOutCon) {
  if (IsBound()) FDisableZoomLaidOutCon(LaidOutCon);
}

void TLayOutConDLL::EnableZoomLaidOutCon(tessel::TLaidOutCon* LaidOutCon) {
  if (IsBound()) FEnableZoomLaidOutCon(LaidOutCon);
}

void TLayOutConDLL::LockView() {
  if (IsBound()) FLockView();
}

void TLayOutConDLL::UnLockView() {
  if (IsBound()) FUnLockView();
}
