#pragma once

// The boundary between the program and the layout-control library
// (libtessel.so). Both sides include this header and are built with the same
// compiler, standard library and Qt, so widgets, lists and interfaces cross
// as plain C++ objects; the library's exports have C linkage and are bound by
// name (dlsym) against the function-pointer types below.
//
// Ownership across the boundary:
// - Widgets (container, bound controls, the main window) stay the host's; the
//   library never deletes one. A bound control that the host destroys
//   without unbinding it first is unbound by the library on its own.
// - The two host interfaces are handed over as std::shared_ptr: the library
//   keeps its copies from DllRun until DllFree and drops them there.
// - The application-events object is the host's; it must outlive DllFree.
// - A TLaidOutCon* is an opaque handle owned by the library, valid until the
//   control is unbound; stale handles given back to the library are ignored.
// - The list returned by GetActiveDesignedMediaList is the library's own and
//   keeps its contents until the next call of that export (or DllFree).
// - No exception ever leaves an export.

#include <array>
#include <functional>
#include <memory>
#include <vector>

class QEvent;
class QObject;
class QWidget;

namespace tessel {

// Raised whenever an export's name, argument list or the types here change;
// the host checks TesselAbiVersion() against it before binding anything else.
inline constexpr int csTesselAbiVersion = 1;

// The library's record for one bound control; the host only stores it.
class TLaidOutCon;

// The host's designed-media object behind a bound control. The library only
// stores it and hands it back in lists.
using TDesignedMediaRef = void*;
using TDesignedMediaList = std::vector<TDesignedMediaRef>;

// What the library calls on the host's media module. A list argument is valid
// for the call only; the host copies it to keep it.
class IMediaModule {
 public:
  virtual ~IMediaModule() = default;
  // A mouse-down on the empty container, before the selection is cleared.
  virtual void SelectDesignPanel() = 0;
  // The delete command with the selected designed media.
  virtual void DeleteCons(const TDesignedMediaList& aActiveDesignedMediaList) = 0;
};

// What the library calls on the host's designed-object manager.
class IDesignedObject {
 public:
  virtual ~IDesignedObject() = default;
  virtual void SelectMediaOnDesignPanel(const TDesignedMediaList& aActiveDesignedMediaList,
                                        bool IsSame) = 0;
  virtual void ChangeConPositionByDrag(const TDesignedMediaList& aActiveDesignedMediaList) = 0;
  virtual bool IsEnableFullScreen(TDesignedMediaRef DesignedMedia) = 0;
};

// The host's application-events object: one handler slot that the host calls
// exactly once for every event, before normal delivery, from its
// QApplication::notify override:
//
//   bool notify(QObject* r, QEvent* e) override {
//     if (FAppEvents.Handle(r, e)) return true;
//     return QApplication::notify(r, e);
//   }
//
// Calling it once per event matters: Qt passes an ignored key or mouse event
// on to the parent widgets inside QApplication::notify, so a handler hooked
// any deeper would see one key press several times.
class TTesselAppEvents {
 public:
  // Returns true when the event was handled and must not be delivered.
  using TMessageEvent = std::function<bool(QObject* receiver, QEvent* event)>;

  const TMessageEvent& OnMessage() const { return FOnMessage; }
  void SetOnMessage(TMessageEvent aHandler) { FOnMessage = std::move(aHandler); }

  bool Handle(QObject* receiver, QEvent* event) {
    if (!FOnMessage) return false;
    // A copy, so a handler that replaces the slot while it runs stays alive.
    const TMessageEvent handler = FOnMessage;
    return handler(receiver, event);
  }

 private:
  TMessageEvent FOnMessage;
};

// The exports, as the host binds them. Rectangles go as left, top, right,
// bottom in the control's parent coordinates.
using TTesselAbiVersionProc = int (*)();
using TDllRunProc = void (*)(QWidget* AHandle, QWidget* ALaidOutContainer,
                             TTesselAppEvents* aApplicationEvents,
                             std::shared_ptr<IMediaModule> aIMediaModule,
                             std::shared_ptr<IDesignedObject> aIDesignedObject);
using TDllFreeProc = void (*)();
using TSetContainerProc = void (*)(QWidget* ALaidOutContainer);
using TAddDragConProc = TLaidOutCon* (*)(QWidget* con, TDesignedMediaRef DesignedMedia);
using TBindLaidOutConProc = void (*)(TLaidOutCon* LaidOutCon, QWidget* con,
                                     TDesignedMediaRef DesignedMedia);
using TRefreshConProc = void (*)(QWidget* con, int Left, int Top, int Right, int Bottom);
using TRangeConProc = void (*)(int RangeStyle);
using TAddActiveConProc = void (*)(QWidget* con);
using TClearActiveConProc = void (*)();
using TDeleteLaidOutConProc = void (*)(QWidget* con);
using TClearLaidOutConProc = void (*)();
using TShortCutKey_DeleteProc = void (*)();
using TShortCutKey_Ctrl_AProc = void (*)();
using TGetActiveDesignedMediaListProc = const TDesignedMediaList* (*)();
using TUpdateZOrderConsListProc = void (*)();
using TGetConZOrderProc = int (*)(QWidget* Con);
using TDisableHandleMessageProc = void (*)();
using TEnableHandleMessageProc = void (*)();
using TDisableZoomLaidOutConProc = void (*)(TLaidOutCon* LaidOutCon);
using TEnableZoomLaidOutConProc = void (*)(TLaidOutCon* LaidOutCon);
using TLockViewProc = void (*)();
using TUnLockViewProc = void (*)();

// Every export of the library, in the order the host binds them.
inline constexpr std::array<const char*, 23> csTesselExportNames = {"TesselAbiVersion",
                                                                    "SetContainer",
                                                                    "AddDragCon",
                                                                    "BindLaidOutCon",
                                                                    "RefreshCon",
                                                                    "RangeCon",
                                                                    "AddActiveCon",
                                                                    "ClearActiveCon",
                                                                    "DeleteLaidOutCon",
                                                                    "ClearLaidOutCon",
                                                                    "ShortCutKey_Delete",
                                                                    "ShortCutKey_Ctrl_A",
                                                                    "GetActiveDesignedMediaList",
                                                                    "UpdateZOrderConsList",
                                                                    "GetConZOrder",
                                                                    "DisableHandleMessage",
                                                                    "EnableHandleMessage",
                                                                    "DisableZoomLaidOutCon",
                                                                    "EnableZoomLaidOutCon",
                                                                    "LockView",
                                                                    "UnLockView",
                                                                    "DllRun",
                                                                    "DllFree"};

}  // namespace tessel
