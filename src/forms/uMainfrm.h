#pragma once

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <memory>

#include "business/guiop/uCloseProtocol.h"
#include "business/guiop/uIShowCommands.h"
#include "views/params/uPubConList.h"

class QAbstractButton;
class QAction;
class QCheckBox;
class QFileDialog;
class QFontDialog;
class QLabel;
class QMenu;
class QProgressBar;
class QPushButton;
class QScrollArea;
class QTabWidget;
class QTimer;
class QToolBar;
class QTreeWidget;
class TMainFormCloseHost;
class TProjectManager;
class TPropertyGrid;
class TStatusBarEx;

// The application's main window. It owns the shared controls that the
// registry hands to the rest of the program, and dispatches commands. Close,
// New, Open and Open-recent go through one protocol (TCloseProtocol) that
// asks about a running recording and unsaved work and waits for the stops.
//
// Commands whose part of the program is not there yet stay visible but
// disabled, with a status-bar hint; the part that provides one hooks it in
// with SetCommandHandler (by the command's object name).
class TMainForm : public QMainWindow, public TSharedControlsWindow {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  void FillPubConList(TPubConList& list) override;

  // Runs the first-activation work (the design panel takes the sizes of the
  // settings) once; later calls do nothing.
  void FormActivate();

  // Window messages, delivered as queued calls (TMainFormMessage). Each
  // looks up what it acts on when it runs.
  Q_INVOKABLE void ClearProgramme();           // 2140
  Q_INVOKABLE void DeletePage(int PageIndex);  // 2141
  Q_INVOKABLE void PauseVideo();               // 2143
  Q_INVOKABLE void RestoreVideo();             // 2144
  Q_INVOKABLE void CloseSystem();              // 2145: logged in elsewhere
  // A project was chosen in the recent-projects menu.
  Q_INVOKABLE void OpenRecentProject();

  bool IsCloseSystem() const { return FCloseProtocol->IsCloseSystem; }
  bool IsSetDesignPanelSize = false;
  TCloseProtocol& CloseProtocol() { return *FCloseProtocol; }

  // The show and recording; null until the show package provides it.
  void SetShowCommands(std::shared_ptr<IShowCommands> aShowCommands);
  IShowCommands* ShowCommands() const { return FShowCommands.get(); }

  // Makes the command with this object name available and runs Handler when
  // it is chosen (menu items, tool buttons, media buttons, action-panel
  // buttons). An empty Handler makes it unavailable again.
  void SetCommandHandler(const QString& ObjectName, std::function<void()> Handler);
  // The design panel's "对齐" items call Handler with 0 ("居中") to 7
  // ("底端对齐").
  void SetAlignHandler(std::function<void(int)> Handler);
  // "录制视频", asked before every recording; without one the show's own
  // question is asked.
  void SetRecordingModeAsker(std::function<IShowCommands::TRecordingRequest()> Asker) {
    FRecordingModeAsker = std::move(Asker);
  }

  // Shared controls, named as the rest of the program knows them.
  QScrollArea* pnlCenter = nullptr;
  QWidget* pnlDesign = nullptr;
  QWidget* pnlShow = nullptr;
  QWidget* pnlPubAct = nullptr;
  QWidget* pnlMediaAct = nullptr;
  QTreeWidget* tvPageBrowse = nullptr;
  TPropertyGrid* cxPropertyView = nullptr;
  QLabel* lblPropertyViewTitle = nullptr;
  TStatusBarEx* StatusBar1 = nullptr;
  QFileDialog* dlgOpenPicture = nullptr;
  QFontDialog* dlgFontDialog = nullptr;
  QObject* ApplicationEvents1 = nullptr;
  QObject* apeIDEMessage = nullptr;
  QPushButton* btnCursor = nullptr;
  QMenu* mnuRecentProject = nullptr;
  QMenu* mnuControl = nullptr;
  QMenu* mnuEdit = nullptr;
  QToolBar* tlbFileOperate = nullptr;
  QTabWidget* pnlMedia = nullptr;
  QCheckBox* chkLockPanel = nullptr;
  QMenu* pmDesign = nullptr;
  QMenu* pmAlign = nullptr;
  QTimer* timPlayEnable = nullptr;

  // Commands by their captions as shown (menu items and tool buttons).
  QAction* Action(const QString& name) const { return FActions.value(name); }
  QAction* actStartRecord = nullptr;  // menu "开始录播"
  QAction* actStopRecord = nullptr;   // menu "停止"
  QAction* btnStartRecord = nullptr;  // tool button " 开始录播"
  QAction* btnStopRecord = nullptr;   // tool button "停止"
  QAction* actSave = nullptr;         // menu "保存"
  // menu "拉伸画面充满视频": a page of other proportions than the video
  // fills the recording instead of keeping its shape between bars.
  QAction* actStretchVideo = nullptr;
  QAction* btnSave = nullptr;         // tool button "保存"

  void SetPropertyViewName(const QString& MediaName);
  // Screen position of the property column's top-left corner.
  QPoint GetPropertyViewLeftTopPoint() const;
  void DisableSave();
  void EnableSave();
  void SetRecordButtons(bool StartEnabled, bool StopEnabled);

  // The menus' enabling, as when they open.
  void UpdateControlMenu();
  void UpdateAlignMenu();

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;
  void closeEvent(QCloseEvent* e) override;

 private:
  void CreateMenus();
  void CreateToolBars();
  void CreateCentre();
  void CreateRightColumn(QWidget* parent);
  void CreateActionStrip(QWidget* parent);
  void CreatePopupMenus();
  QAction* AddCommand(QMenu* menu, const QString& caption, const char* objectName);
  QAction* AddHandled(QMenu* menu, const QString& caption, const char* objectName,
                      void (TMainForm::*slot)());
  void MarkUnavailable(QAction* action);
  void MarkUnavailable(QWidget* widget);
  void MarkAvailable(QObject* command);
  void ShowAbout();
  void ShowHelp();
  void StartRecordRequested();
  void StopRecordRequested();
  void OnPlayEnableTimer();
  void SaveRequested();
  void SaveAsRequested();
  void SaveVideoAsRequested();
  void SetMainBackgroundMusic();
  void CancelMainBackgroundMusic();
  void LockView();
  void UnLockView();
  void RunDesignCommand(const QString& ObjectName);
  void RefreshMediaModuleCommands();
  TProjectManager* ProjectManager() const;

  QHash<QString, QAction*> FActions;
  QHash<QString, std::function<void()>> FHandlers;
  std::function<void(int)> FAlignHandler;
  std::function<IShowCommands::TRecordingRequest()> FRecordingModeAsker;
  std::shared_ptr<IShowCommands> FShowCommands;
  std::unique_ptr<TMainFormCloseHost> FCloseHost;
  std::unique_ptr<TCloseProtocol> FCloseProtocol;
};

// The application's main window; null before it is created.
extern TMainForm* MainForm;
