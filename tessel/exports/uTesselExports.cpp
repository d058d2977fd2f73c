// The library's C-linkage exports. Each one runs only between DllRun and
// DllFree (before and after, it does nothing) and lets no exception out.

#include <tessel/TesselHost.h>

#include "uEventInputState.h"
#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QString>
#include <QtGlobal>

#include <exception>
#include <type_traits>

// Default visibility exports these symbols even when the build hides symbols by default.
#define TESSEL_EXPORT extern "C" __attribute__((visibility("default")))

namespace tessel {
namespace {

// The library's one root object, alive from DllRun to DllFree.
std::unique_ptr<TSystem> Sys;

// Builds a text such as "RangeCon erro,unknown exception". It goes to the system's exception
// handler, or to qCritical when there is no system or the handler throws.
void ReportFailure(const char* exportName, const char* what) {
  const QString text =
      QStringLiteral("%1 erro,%2").arg(QLatin1String(exportName), QLatin1String(what));
  // Catches everything, so reporting a failure cannot itself throw out of an export.
  try {
    if (Sys) {
      Sys->PublicComponent().Exception().HandleException(text);
      return;
    }
  } catch (...) {
  }
  qCritical("%s", qPrintable(text));
}

// Runs body and returns its result; on any exception it reports it and returns fallback instead.
// The fallback's type fixes the return type, which is why the callers cast nullptr to the pointer
// type.
template <typename TResult, typename TBody>
TResult Guarded(const char* exportName, TResult fallback, TBody body) {
  try {
    return body();
  } catch (const std::exception& e) {
    ReportFailure(exportName, e.what());
  } catch (...) {
    ReportFailure(exportName, "unknown exception");
  }
  return fallback;
}

// Wraps a void body in one returning 0, so void exports share the same reporting.
template <typename TBody>
void Guarded(const char* exportName, TBody body) {
  Guarded(exportName, 0, [&] {
    body();
    return 0;
  });
}

TLaidOutConManagement* Management() {
  return Sys ? Sys->LaidOutConManagement() : nullptr;
}
TLayOutCon* LayOutCon() {
  return Sys ? Sys->LayOutCon() : nullptr;
}

}  // namespace
}  // namespace tessel

using namespace tessel;

// Not guarded: it only returns a constant and works before DllRun.
TESSEL_EXPORT int TesselAbiVersion() {
  return csTesselAbiVersion;
}

TESSEL_EXPORT void DllRun(QWidget* AHandle, QWidget* ALaidOutContainer,
                          TTesselAppEvents* aApplicationEvents,
                          std::shared_ptr<IMediaModule> aIMediaModule,
                          std::shared_ptr<IDesignedObject> aIDesignedObject) {
  Guarded("DllRun", [&] {
    // Started once; a second DllRun before DllFree keeps the running library.
    if (Sys) return;
    // The arguments are moved only here; a repeated DllRun leaves them unused.
    Sys = std::make_unique<TSystem>(AHandle, ALaidOutContainer, aApplicationEvents,
                                    std::move(aIMediaModule), std::move(aIDesignedObject),
                                    std::make_unique<TEventInputState>());
  });
}

TESSEL_EXPORT void DllFree() {
  // Destroys the root object; later exports find Sys null and do nothing until the next DllRun.
  Guarded("DllFree", [] { Sys.reset(); });
}

TESSEL_EXPORT void SetContainer(QWidget* ALaidOutContainer) {
  Guarded("SetContainer", [&] {
    if (auto* m = Management()) m->LaidOutContainer().SetContainer(ALaidOutContainer);
  });
}

TESSEL_EXPORT TLaidOutCon* AddDragCon(QWidget* con, TDesignedMediaRef DesignedMedia) {
  // Gives nullptr when the library is not running or the call throws.
  return Guarded("AddDragCon", static_cast<TLaidOutCon*>(nullptr), [&]() -> TLaidOutCon* {
    auto* m = Management();
    return m ? m->AddDragCon(con, DesignedMedia) : nullptr;
  });
}

TESSEL_EXPORT void BindLaidOutCon(TLaidOutCon* LaidOutCon, QWidget* con,
                                  TDesignedMediaRef DesignedMedia) {
  Guarded("BindLaidOutCon", [&] {
    if (auto* m = Management()) m->BindLaidOutCon(LaidOutCon, con, DesignedMedia);
  });
}

TESSEL_EXPORT void RefreshCon(QWidget* con, int Left, int Top, int Right, int Bottom) {
  Guarded("RefreshCon", [&] {
    if (auto* l = LayOutCon()) l->RefreshConControl().Execute(con, Left, Top, Right, Bottom);
  });
}

TESSEL_EXPORT void RangeCon(int RangeStyle) {
  Guarded("RangeCon", [&] {
    if (auto* l = LayOutCon()) l->RangeCon().Execute(RangeStyle);
  });
}

TESSEL_EXPORT void AddActiveCon(QWidget* con) {
  Guarded("AddActiveCon", [&] {
    if (auto* m = Management()) m->AddActiveCon(con);
  });
}

TESSEL_EXPORT void ClearActiveCon() {
  Guarded("ClearActiveCon", [] {
    if (auto* m = Management()) m->ClearActiveCon();
  });
}

TESSEL_EXPORT void DeleteLaidOutCon(QWidget* con) {
  Guarded("DeleteLaidOutCon", [&] {
    if (auto* m = Management()) m->DeleteLaidOutCon(con);
  });
}

TESSEL_EXPORT void ClearLaidOutCon() {
  Guarded("ClearLaidOutCon", [] {
    if (auto* m = Management()) m->ClearLaidOutCon();
  });
}

TESSEL_EXPORT void ShortCutKey_Delete() {
  Guarded("ShortCutKey_Delete", [] {
    if (auto* l = LayOutCon()) l->HandleIDEShortCutKey().ShortCutKey_Delete();
  });
}

TESSEL_EXPORT void ShortCutKey_Ctrl_A() {
  Guarded("ShortCutKey_Ctrl_A", [] {
    if (auto* l = LayOutCon()) l->HandleIDEShortCutKey().ShortCutKey_Ctrl_A();
  });
}

TESSEL_EXPORT const TDesignedMediaList* GetActiveDesignedMediaList() {
  return Guarded("GetActiveDesignedMediaList", static_cast<const TDesignedMediaList*>(nullptr),
                 []() -> const TDesignedMediaList* {
                   auto* m = Management();
                   // Rebuilt on each call; the address points into the management's active list,
                   // not at a copy.
                   return m ? &m->ActiveConList().RebuildDesignedMediaList() : nullptr;
                 });
}

TESSEL_EXPORT void UpdateZOrderConsList() {
  Guarded("UpdateZOrderConsList", [] {
    if (auto* m = Management()) m->LaidOutContainer().UpdateZOrderConsList();
  });
}

TESSEL_EXPORT int GetConZOrder(QWidget* Con) {
  // -1 when the library is not running or the call throws; otherwise whatever the container
  // reports.
  return Guarded("GetConZOrder", -1, [&] {
    auto* m = Management();
    return m ? m->LaidOutContainer().GetConZOrder(Con) : -1;
  });
}

TESSEL_EXPORT void DisableHandleMessage() {
  Guarded("DisableHandleMessage", [] {
    if (auto* m = Management()) m->LaidOutMessage().DisableHandleMessage();
  });
}

TESSEL_EXPORT void EnableHandleMessage() {
  Guarded("EnableHandleMessage", [] {
    if (auto* m = Management()) m->LaidOutMessage().EnableHandleMessage();
  });
}

TESSEL_EXPORT void DisableZoomLaidOutCon(TLaidOutCon* LaidOutCon) {
  Guarded("DisableZoomLaidOutCon", [&] {
    // Disable and enable share SetEnabledZoom and differ only in the flag.
    if (auto* m = Management()) m->SetEnabledZoom(LaidOutCon, false);
  });
}

TESSEL_EXPORT void EnableZoomLaidOutCon(TLaidOutCon* LaidOutCon) {
  Guarded("EnableZoomLaidOutCon", [&] {
    if (auto* m = Management()) m->SetEnabledZoom(LaidOutCon, true);
  });
}

TESSEL_EXPORT void LockView() {
  Guarded("LockView", [] {
    if (auto* m = Management()) m->LockView();
  });
}

// The incomplete build (for the host's binding tests) lacks this one export.
#ifndef TESSEL_OMIT_UNLOCKVIEW
TESSEL_EXPORT void UnLockView() {
  Guarded("UnLockView", [] {
    if (auto* m = Management()) m->UnLockView();
  });
}
// Checked only when UnLockView is compiled in.
static_assert(std::is_same_v<decltype(&UnLockView), TUnLockViewProc>);
#endif

// The definitions must match the types the host binds them with.
static_assert(std::is_same_v<decltype(&TesselAbiVersion), TTesselAbiVersionProc>);
// Compilation fails if any export's signature drifts from the proc type the host header declares
// for it.
static_assert(std::is_same_v<decltype(&DllRun), TDllRunProc>);
static_assert(std::is_same_v<decltype(&DllFree), TDllFreeProc>);
static_assert(std::is_same_v<decltype(&SetContainer), TSetContainerProc>);
static_assert(std::is_same_v<decltype(&AddDragCon), TAddDragConProc>);
static_assert(std::is_same_v<decltype(&BindLaidOutCon), TBindLaidOutConProc>);
static_assert(std::is_same_v<decltype(&RefreshCon), TRefreshConProc>);
static_assert(std::is_same_v<decltype(&RangeCon), TRangeConProc>);
static_assert(std::is_same_v<decltype(&AddActiveCon), TAddActiveConProc>);
static_assert(std::is_same_v<decltype(&ClearActiveCon), TClearActiveConProc>);
static_assert(std::is_same_v<decltype(&DeleteLaidOutCon), TDeleteLaidOutConProc>);
static_assert(std::is_same_v<decltype(&ClearLaidOutCon), TClearLaidOutConProc>);
static_assert(std::is_same_v<decltype(&ShortCutKey_Delete), TShortCutKey_DeleteProc>);
static_assert(std::is_same_v<decltype(&ShortCutKey_Ctrl_A), TShortCutKey_Ctrl_AProc>);
static_assert(
    std::is_same_v<decltype(&GetActiveDesignedMediaList), TGetActiveDesignedMediaListProc>);
static_assert(std::is_same_v<decltype(&UpdateZOrderConsList), TUpdateZOrderConsListProc>);
static_assert(std::is_same_v<decltype(&GetConZOrder), TGetConZOrderProc>);
static_assert(std::is_same_v<decltype(&DisableHandleMessage), TDisableHandleMessageProc>);
static_assert(std::is_same_v<decltype(&EnableHandleMessage), TEnableHandleMessageProc>);
static_assert(std::is_same_v<decltype(&DisableZoomLaidOutCon), TDisableZoomLaidOutConProc>);
static_assert(std::is_same_v<decltype(&EnableZoomLaidOutCon), TEnableZoomLaidOutConProc>);
static_assert(std::is_same_v<decltype(&LockView), TLockViewProc>);
