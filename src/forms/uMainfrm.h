#pragma once

#include <QHash>
#include <QMainWindow>

#include "common/uSharedControlsSource.h"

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
class TStatusBarEx;

// The application's main window. It owns the shared controls that the
// registry hands to the rest of the program, and dispatches commands.
class TMainForm : public QMainWindow, public ISharedControlsSource {
  Q_OBJECT
 public:
  explicit TMainForm(QWidget* parent = nullptr);
  ~TMainForm() override;

  void FillPubConList(TPubConList& list) override;

  // Runs the first-activation work (the design panel takes the sizes of the
  // settings) once; later calls do nothing.
  void FormActivate();

  // Message 2145: the account has logged in elsewhere.
  Q_INVOKABLE void CloseSystem();

  bool IsCloseSystem = false;
  bool IsSetDesignPanelSize = false;

  // Shared controls, named as the rest of the program knows them.
  QScrollArea* pnlCenter = nullptr;
  QWidget* pnlDesign = nullptr;
  QWidget* pnlShow = nullptr;
  QWidget* pnlPubAct = nullptr;
  QWidget* pnlMediaAct = nullptr;
  QTreeWidget* tvPageBrowse = nullptr;
  QTreeWidget* cxPropertyView = nullptr;
  QLabel* lblPropertyViewTitle = nullptr;
  TStatusBarEx* StatusBar1 = nullptr;
  QFileDialog* dlgOpenPicture = nullptr;
  QFontDialog* dlgFontDialog = nullptr;
  QObject* ApplicationEvents1 = nullptr;
  QObject* apeIDEMessage = nullptr;
  QPushButton* btnCursor = nullptr;
  QMenu* mnuRecentProject = nullptr;
  QToolBar* tlbFileOperate = nullptr;
  QTabWidget* pnlMedia = nullptr;
  QCheckBox* chkLockPanel = nullptr;

  // Commands by their captions as shown (menu items and tool buttons).
  QAction* Action(const QString& name) const { return FActions.value(name); }
  QAction* actStartRecord = nullptr;  // menu "开始录播"
  QAction* actStopRecord = nullptr;   // menu "停止"
  QAction* btnStartRecord = nullptr;  // tool button " 开始录播"
  QAction* btnStopRecord = nullptr;   // tool button "停止"

  void SetPropertyViewName(const QString& MediaName);

 protected:
  bool event(QEvent* e) override;
  bool eventFilter(QObject* watched, QEvent* e) override;

 private:
  void CreateMenus();
  void CreateToolBars();
  void CreateCentre();
  void CreateRightColumn(QWidget* parent);
  void CreateActionStrip(QWidget* parent);
  QAction* AddCommand(QMenu* menu, const QString& caption, const char* objectName);
  void MarkUnavailable(QAction* action);
  void MarkUnavailable(QWidget* widget);
  void ShowAbout();
  void StartRecordRequested();

  QHash<QString, QAction*> FActions;
};

// The application's main window; null before it is created.
extern TMainForm* MainForm;
