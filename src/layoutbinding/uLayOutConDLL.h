#pragma once

#include <QString>
#include <QWidget>
#include <functional>
#include <memory>

#include "layoutbinding/uBoundConWatcher.h"
#include "layoutbinding/uILayOutConDLL.h"

// The loaded layout library (libtessel.so beside the program) with every
// export bound by name. Loading happens in the constructor; when the file
// cannot be loaded, or lacks an export, or was built for another boundary,
// the error is reported and the binding stays unbound: no export is ever
// called through a missing entry. The destructor frees a running library
// (DllFree) and unloads it.
class TLayOutConDLL : public ILayOutConDLL {
 public:
  // Receives each error text for the user.
  using TErrorReporter = std::function<void(const QString& text)>;

  static constexpr const char* csLibraryFileName = "libtessel.so";

  // The library in the running program's own folder.
  static QString DefaultLibraryPath();
  // A modal error box captioned "严重错误".
  static void ShowFatalError(const QString& text);
  static QString LoadErrorText(const QString& path);
  static QString MappingErrorText();

  explicit TLayOutConDLL(const QString& aLibraryPath = DefaultLibraryPath(),
                         TErrorReporter aReportError = &TLayOutConDLL::ShowFatalError);
  ~TLayOutConDLL() override;
  TLayOutConDLL(const TLayOutConDLL&) = delete;
  TLayOutConDLL& operator=(const TLayOutConDLL&) = delete;

  bool IsBound() const { return FDllHandle != nullptr; }
  bool IsRunning() const { return FIsRunning; }
  const QString& LibraryPath() const { return FLibraryPath; }

  // Starts the library once; the library keeps both interfaces until the
  // binding ends. The application events must outlive the binding.
  void DllRun(QWidget* AHandle, QWidget* ALaidOutContainer,
              tessel::TTesselAppEvents* aApplicationEvents,
              std::shared_ptr<tessel::IMediaModule> aIMediaModule,
              std::shared_ptr<tessel::IDesignedObject> aIDesignedObject);

  // ILayOutConDLL
  void SetContainer(QWidget* ALaidOutContainer) override;
  tessel::TLaidOutCon* AddDragCon(QWidget* con, TDesignedMedia* DesignedMedia) override;
  void BindLaidOutCon(tessel::TLaidOutCon* LaidOutCon, QWidget* con,
                      TDesignedMedia* DesignedMedia) override;
  void RefreshCon(QWidget* con, const QRect& Rect) override;
  void RangeCon(int RangeStyle) override;
  void AddActiveCon(QWidget* con) override;
  void ClearActiveCon() override;
  void DeleteLaidOutCon(QWidget* con) override;
  void ClearLaidOutCon() override;
  void ShortCutKey_Delete() override;
  void ShortCutKey_Ctrl_A() override;
  tessel::TDesignedMediaList GetActiveDesignedMediaList() override;
  void UpdateZOrderConsList() override;
  int GetConZOrder(QWidget* Con) override;
  void DisableHandleMessage() override;
  void EnableHandleMessage() override;
  void DisableZoomLaidOutCon(tessel::TLaidOutCon* LaidOutCon) override;
  void EnableZoomLaidOutCon(tessel::TLaidOutCon* LaidOutCon) override;
  void LockView() override;
  void UnLockView() override;

 private:
  bool Load();
  bool BindExports();
  void Unload();

  QString FLibraryPath;
  // Tells the library of moves it did not make itself.
  TBoundConWatcher FWatcher{[this](QWidget* Con) { RefreshCon(Con, Con->geometry()); }};
  TErrorReporter FReportError;
  void* FDllHandle = nullptr;
  bool FIsRunning = false;

  tessel::TSetContainerProc FSetContainer = nullptr;
  tessel::TAddDragConProc FAddDragCon = nullptr;
  tessel::TBindLaidOutConProc FBindLaidOutCon = nullptr;
  tessel::TRefreshConProc FRefreshCon = nullptr;
  tessel::TRangeConProc FRangeCon = nullptr;
  tessel::TAddActiveConProc FAddActiveCon = nullptr;
  tessel::TClearActiveConProc FClearActiveCon = nullptr;
  tessel::TDeleteLaidOutConProc FDeleteLaidOutCon = nullptr;
  tessel::TClearLaidOutConProc FClearLaidOutCon = nullptr;
  tessel::TShortCutKey_DeleteProc FShortCutKey_Delete = nullptr;
  tessel::TShortCutKey_Ctrl_AProc FShortCutKey_Ctrl_A = nullptr;
  tessel::TGetActiveDesignedMediaListProc FGetActiveDesignedMediaList = nullptr;
  tessel::TUpdateZOrderConsListProc FUpdateZOrderConsList = nullptr;
  tessel::TGetConZOrderProc FGetConZOrder = nullptr;
  tessel::TDisableHandleMessageProc FDisableHandleMessage = nullptr;
  tessel::TEnableHandleMessageProc FEnableHandleMessage = nullptr;
  tessel::TDisableZoomLaidOutConProc FDisableZoomLaidOutCon = nullptr;
  tessel::TEnableZoomLaidOutConProc FEnableZoomLaidOutCon = nullptr;
  tessel::TLockViewProc FLockView = nullptr;
  tessel::TUnLockViewProc FUnLockView = nullptr;
  tessel::TDllRunProc FDllRun = nullptr;
  tessel::TDllFreeProc FDllFree = nullptr;
};
