/*
 * Builds the main window (menus, tool bars, media tabs, the central design and show panels, the
 * action strip and the property column) and routes each command along one of three paths. Some go
 * to fixed private slots, New/Open/Open-recent and window close go to the close protocol, and the
 * rest run a handler that other code registers by object name through SetCommandHandler.
 * Handler-routed commands start disabled, with a hint, until a handler is registered. The FActions
 * caption map and the shared pointers to the show, panels and dialogs tie the parts together.
 * FillPubConList hands the shared controls to the registry, and the resize filter and first
 * activation call back into it.
 */
#include "uMainfrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QDesktopServices>
#include <QDir>
#include <QEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QFontDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>
#include <QVBoxLayout>
#include <tuple>

#include "business/guiop/uMenuEnabling.h"
#include "business/project/uProjectManager.h"
#include "business/uOperation.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uIDesignedObject.h"
#include "entity/mediamodule/uMediaModule.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "forms/uAboutfrm.h"
#include "forms/uMainFormCloseHost.h"
#include "platform/paths/uAppPaths.h"
#include "views/components/uDialogPopups.h"
#include "views/dialogs/uMessageDlgForm.h"
#include "views/params/uPubConList.h"
#include "views/property/uPropertyGrid.h"
#include "views/statusbar/uStatusBarEx.h"
#include "views/video/uVideoManagement.h"

// Nothing in this file assigns it; the destructor resets it only while it still points at the
// window being destroyed.
TMainForm* MainForm = nullptr;

namespace {

// Shown on every command whose part of the program is not built yet.
const char* const kUnavailable = "该功能尚未实现";

// Returns a child widget painted plain white, used for both the design and the show panel.
// Auto-fill is needed because a plain QWidget paints no background of its own.
QWidget* WhitePanel(QWidget* parent, const char* name) {
  auto* panel = new QWidget(parent);
  panel->setObjectName(QLatin1String(name));
  panel->setAutoFillBackground(true);
  // Set explicitly: a widget otherwise takes its parent's background role,
  // and the scroll area's is Dark.
  panel->setBackgroundRole(QPalette::Window);
  QPalette pal = panel->palette();
  pal.setColor(QPalette::Window, Qt::white);
  panel->setPalette(pal);
  return panel;
}

// Null until the system object and its public object exist, so every caller must test the result
// before use.
IPubConList* PubConList() {
  return Sys && Sys->FPublicObject ? Sys->FPublicObject->FPubParameter->_IPubConList.get()
                                   : nullptr;
}

// Null until the system object and its entity object exist; each window message below looks it up
// again when it runs.
TScenePageManager* ScenePages() {
  return Sys && Sys->FEntityObject ? Sys->FEntityObject->ScenePageManager() : nullptr;
}

// The design panel's alignment items, in the order of the layout library's
// alignment codes 0 to 7.
const std::pair<const char*, const char*> kAlignItems[] = {
    {"居中", "mnuAlignCenter"},      {"全屏", "mnuAlignFullScreen"}, {"左对齐", "mnuAlignLeft"},
    {"左右居中", "mnuAlignHCenter"}, {"右对齐", "mnuAlignRight"},    {"顶端对齐", "mnuAlignTop"},
    {"上下居中", "mnuAlignVCenter"}, {"底端对齐", "mnuAlignBottom"},
};

}  // namespace

// The build steps run in a fixed order. Menus come first because the tool bar and popup menu look
// up menu actions by caption. The centre comes before the popups because the context menu attaches
// to pnlDesign. SetShowCommands runs last because it touches the record actions and the control
// menu.
TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Cadmyra"));
  // The protocol keeps a reference to the host, so the host is made first. FCloseProtocol is
  // declared after FCloseHost, so it is destroyed first.
  FCloseHost = std::make_unique<TMainFormCloseHost>(*this);
  FCloseProtocol = std::make_unique<TCloseProtocol>(*FCloseHost);

  dlgOpenPicture = new QFileDialog(this);
  dlgOpenPicture->setObjectName(QStringLiteral("dlgOpenPicture"));
  TDialogPopups::HideOnClose(dlgOpenPicture);
  dlgFontDialog = new QFontDialog(this);
  dlgFontDialog->setObjectName(QStringLiteral("dlgFontDialog"));
  ApplicationEvents1 = new QObject(this);
  ApplicationEvents1->setObjectName(QStringLiteral("ApplicationEvents1"));
  apeIDEMessage = new QObject(this);
  apeIDEMessage->setObjectName(QStringLiteral("apeIDEMessage"));

  CreateMenus();
  CreateToolBars();
  CreateCentre();
  CreatePopupMenus();

  StatusBar1 = new TStatusBarEx(2, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  setStatusBar(StatusBar1);
  // Lets eventFilter resize status panel 0 whenever the bar changes width.
  StatusBar1->installEventFilter(this);

  // Single shot: each start in StartRecordRequested re-checks the record buttons once, 800 ms
  // later.
  timPlayEnable = new QTimer(this);
  timPlayEnable->setObjectName(QStringLiteral("timPlayEnable"));
  timPlayEnable->setSingleShot(true);
  timPlayEnable->setInterval(800);
  connect(timPlayEnable, &QTimer::timeout, this, &TMainForm::OnPlayEnableTimer);

  // Without a show the recording commands are not available yet.
  SetShowCommands(nullptr);
  resize(1024, 720);
}

// Checked so that destroying a second window never clears the pointer to another one.
TMainForm::~TMainForm() {
  if (MainForm == this) MainForm = nullptr;
}

TProjectManager* TMainForm::ProjectManager() const {
  return Sys && Sys->FOperationObject ? Sys->FOperationObject->ProjectManager.get() : nullptr;
}

// Registers the action in FActions under its visible caption, which is the key Action() looks up.
// QHash::insert replaces an earlier entry with the same caption, so menu captions must stay
// unique.
QAction* TMainForm::AddCommand(QMenu* menu, const QString& caption, const char* objectName) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(objectName));
  FActions.insert(caption, action);
  return action;
}

// For commands whose handler is a fixed member slot; these never go through FHandlers and start
// enabled.
QAction* TMainForm::AddHandled(QMenu* menu, const QString& caption, const char* objectName,
                               void (TMainForm::*slot)()) {
  QAction* action = AddCommand(menu, caption, objectName);
  connect(action, &QAction::triggered, this, slot);
  return action;
}

// Keeps the command visible but disabled. The status tip carries the hint, and the tool tip
// appends it to the caption in brackets, for example "撤销 (" + hint + ")".
void TMainForm::MarkUnavailable(QAction* action) {
  action->setEnabled(false);
  action->setStatusTip(QString::fromUtf8(kUnavailable));
  action->setToolTip(action->text() + QStringLiteral(" (") + QString::fromUtf8(kUnavailable) +
                     QStringLiteral(")"));
}

void TMainForm::MarkUnavailable(QWidget* widget) {
  widget->setEnabled(false);
  widget->setStatusTip(QString::fromUtf8(kUnavailable));
  widget->setToolTip(QString::fromUtf8(kUnavailable));
}

// Undoes either overload of MarkUnavailable. An action's tool tip goes back to its caption, a
// widget's is cleared, and any other object is left alone.
void TMainForm::MarkAvailable(QObject* command) {
  if (auto* action = qobject_cast<QAction*>(command)) {
    action->setEnabled(true);
    action->setStatusTip(QString());
    action->setToolTip(action->text());
  } else if (auto* widget = qobject_cast<QWidget*>(command)) {
    widget->setEnabled(true);
    widget->setStatusTip(QString());
    widget->setToolTip(QString());
  }
}

// Every child object with this name changes together. The toolbar's mnuPlayVideo action shares its
// name with the menu item, so one call enables both. Passing an empty function removes the entry,
// and each match is then marked unavailable again.
void TMainForm::SetCommandHandler(const QString& ObjectName, std::function<void()> Handler) {
  const QList<QObject*> commands = findChildren<QObject*>(ObjectName);
  if (Handler)
    FHandlers.insert(ObjectName, std::move(Handler));
  else
    FHandlers.remove(ObjectName);
  // The loop tests FHandlers, not Handler, so the marking always reflects what the map now holds.
  for (QObject* command : commands) {
    if (FHandlers.contains(ObjectName)) {
      MarkAvailable(command);
    } else if (auto* action = qobject_cast<QAction*>(command)) {
      MarkUnavailable(action);
    } else if (auto* widget = qobject_cast<QWidget*>(command)) {
      MarkUnavailable(widget);
    }
  }
}

// QHash::value yields an empty function for an unknown name, so an unregistered command does
// nothing when it is triggered.
void TMainForm::RunDesignCommand(const QString& ObjectName) {
  // Looked up when chosen: the part that handles it may have changed.
  if (auto handler = FHandlers.value(ObjectName)) handler();
}

// Refreshes at once, so the align items become available, or unavailable for an empty Handler,
// without waiting for the menu to open.
void TMainForm::SetAlignHandler(std::function<void(int)> Handler) {
  FAlignHandler = std::move(Handler);
  UpdateAlignMenu();
}

// Builds the menu bar. Items made with AddHandled run fixed slots. Items in the loops run
// RunDesignCommand under their object name and start unavailable.
void TMainForm::CreateMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("文件(&F) "));
  file->setObjectName(QStringLiteral("mnuFile"));
  AddCommand(file, QStringLiteral("新建"), "mnuNew");
  AddCommand(file, QStringLiteral("打开"), "mnuOpen");
  AddCommand(file, QStringLiteral("打开[我的视频]"), "mnuOpenMyVideo");
  // Starts disabled and is handed to the registry through FillPubConList, which fills and enables
  // it.
  mnuRecentProject = file->addMenu(QStringLiteral("打开最近工程(&T) "));
  mnuRecentProject->setObjectName(QStringLiteral("mnuRecentProject"));
  mnuRecentProject->setEnabled(false);
  actSave = AddHandled(file, QStringLiteral("保存"), "mnuSave", &TMainForm::SaveRequested);
  actSave->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  AddHandled(file, QStringLiteral("另存为..."), "mnuSaveAs", &TMainForm::SaveAsRequested);
  AddHandled(file, QStringLiteral("视频另存为..."), "mnuSaveVideoAs",
             &TMainForm::SaveVideoAsRequested);
  file->addSeparator();
  // The same close as the window's close button: questions, stops, save.
  QAction* exit = AddCommand(file, QStringLiteral("退出"), "mnuExit");
  connect(exit, &QAction::triggered, this, &QWidget::close);
  // These captions are looked up with Action(), so each must match an AddCommand caption above
  // exactly; otherwise Action returns null and the connect fails.
  const std::pair<const char*, ICloseProtocolHost::TOperation> operations[] = {
      {"新建", ICloseProtocolHost::TOperation::New},
      {"打开", ICloseProtocolHost::TOperation::Open},
      {"打开[我的视频]", ICloseProtocolHost::TOperation::OpenMyVideoProject}};
  // The copy capture is needed because C++17 lambdas cannot capture structured bindings directly.
  for (auto [caption, operation] : operations)
    connect(Action(QString::fromUtf8(caption)), &QAction::triggered, this,
            [this, operation = operation] { FCloseProtocol->RequestOperation(operation); });

  mnuEdit = bar->addMenu(QStringLiteral("编辑(&E)"));
  mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
  // Undo and redo of design edits; their state follows the design panel's
  // undo stack once the editing is linked.
  for (auto [caption, name, keys] :
       {std::tuple{"撤销", "mnuUndo", "Ctrl+Z"}, std::tuple{"重做", "mnuRedo", "Ctrl+Y"}}) {
    // Undo and redo get shortcuts of their own; the other edit items below have none.
    QAction* action = AddCommand(mnuEdit, QString::fromUtf8(caption), name);
    action->setShortcut(QKeySequence(QLatin1String(keys)));
    const QString objectName = QLatin1String(name);
    connect(action, &QAction::triggered, this,
            [this, objectName] { RunDesignCommand(objectName); });
    MarkUnavailable(action);
  }
  mnuEdit->addSeparator();
  for (auto [caption, name] : {std::pair{"删除", "mnuDelete"},
                               {"全选", "mnuSelectAll"},
                               {"置于顶层", "mnuBringToFront"},
                               {"置于底层", "mnuSendToBack"},
                               {"显示全部", "mnuShowAll"},
                               {"隐藏选择", "mnuHideSelected"},
                               {"隐藏全部", "mnuHideAll"},
                               {"锁定面板", "mnuLockPanel"},
                               {"解锁面板", "mnuUnlockPanel"}}) {
    QAction* action = AddCommand(mnuEdit, QString::fromUtf8(caption), name);
    const QString objectName = QLatin1String(name);
    connect(action, &QAction::triggered, this,
            [this, objectName] { RunDesignCommand(objectName); });
    MarkUnavailable(action);
  }
  // Each time the Edit menu opens it tries to hook the layer-order commands into the media module.
  connect(mnuEdit, &QMenu::aboutToShow, this, &TMainForm::RefreshMediaModuleCommands);

  mnuControl = bar->addMenu(QStringLiteral("控制(&C)"));
  mnuControl->setObjectName(QStringLiteral("mnuControl"));
  actStartRecord = AddHandled(mnuControl, QStringLiteral("开始录播"), "mnuStartRecord",
                              &TMainForm::StartRecordRequested);
  actStopRecord = AddHandled(mnuControl, QStringLiteral("停止"), "mnuStopRecord",
                             &TMainForm::StopRecordRequested);
  AddHandled(mnuControl, QStringLiteral("设置主背景音乐"), "mnuSetMainMusic",
             &TMainForm::SetMainBackgroundMusic);
  AddHandled(mnuControl, QStringLiteral("取消主背景音乐"), "mnuCancelMainMusic",
             &TMainForm::CancelMainBackgroundMusic);
  AddHandled(mnuControl, QStringLiteral("视图锁定"), "mnuLockView", &TMainForm::LockView);
  AddHandled(mnuControl, QStringLiteral("取消视图锁定"), "mnuUnlockView", &TMainForm::UnLockView);
  // Placeholder control commands, enabled only once another part registers a handler under the
  // same object name.
  for (auto [caption, name] : {std::pair{"播放视频", "mnuPlayVideo"},
                               {"上传视频", "mnuUploadVideo"},
                               {"管理上传视频", "mnuManageUpload"},
                               {"清空上传视频 ", "mnuClearUpload"},
                               {"显示连接客户", "mnuShowClients"},
                               {"浏览频道页面", "mnuBrowseChannel"}}) {
    QAction* action = AddCommand(mnuControl, QString::fromUtf8(caption), name);
    const QString objectName = QLatin1String(name);
    connect(action, &QAction::triggered, this,
            [this, objectName] { RunDesignCommand(objectName); });
    MarkUnavailable(action);
  }
  // The lock-view and background-music items are recomputed from live state each time the menu
  // opens, so they need no update on every state change.
  connect(mnuControl, &QMenu::aboutToShow, this, &TMainForm::UpdateControlMenu);

  QMenu* tools = bar->addMenu(QStringLiteral("工具(&T)"));
  tools->setObjectName(QStringLiteral("mnuTools"));
  for (auto [caption, name] :
       {std::pair{"帐户...", "mnuAccount"}, std::pair{"选项(&O)...", "mnuOptions"}}) {
    QAction* action = AddCommand(tools, QString::fromUtf8(caption), name);
    const QString objectName = QLatin1String(name);
    connect(action, &QAction::triggered, this,
            [this, objectName] { RunDesignCommand(objectName); });
    MarkUnavailable(action);
  }
  tools->addSeparator();
  // Only checkable here. The enabling rules below never touch it, so it stays enabled whatever the
  // show state.
  actStretchVideo = AddCommand(tools, QStringLiteral("拉伸画面充满视频"), "mnuStretchVideo");
  actStretchVideo->setCheckable(true);
  actStretchVideo->setToolTip(
      QStringLiteral("选中: 画面比例与视频不同时拉伸以充满视频; 不选: 保持比例, 两侧或上下留黑边"));

  QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  AddHandled(help, QStringLiteral("Cadmyra  帮助"), "mnuHelpContents", &TMainForm::ShowHelp);
  AddHandled(help, QStringLiteral("关于..."), "mnuAbout", &TMainForm::ShowAbout);
}

// The tool bar's actions are separate QAction objects, made by the tool lambda and not entered in
// FActions. Action() therefore always returns the menu item, never the button.
void TMainForm::CreateToolBars() {
  tlbFileOperate = addToolBar(QStringLiteral("文件"));
  tlbFileOperate->setObjectName(QStringLiteral("tlbFileOperate"));
  tlbFileOperate->setToolButtonStyle(Qt::ToolButtonTextOnly);
  tlbFileOperate->setMovable(false);
  auto tool = [this](const QString& caption, const char* name) {
    QAction* action = tlbFileOperate->addAction(caption);
    action->setObjectName(QLatin1String(name));
    return action;
  };
  // New and Open trigger the menu actions rather than a slot, so they take the same path through
  // the close protocol.
  connect(tool(QStringLiteral("新建"), "btnNew"), &QAction::triggered,
          Action(QStringLiteral("新建")), &QAction::trigger);
  connect(tool(QStringLiteral("打开"), "btnOpen"), &QAction::triggered,
          Action(QStringLiteral("打开")), &QAction::trigger);
  btnSave = tool(QStringLiteral("保存"), "btnSave");
  // Save, Start and Stop connect straight to the slots. Their enabled state is kept in step with
  // the menu items by EnableSave, DisableSave and SetRecordButtons.
  connect(btnSave, &QAction::triggered, this, &TMainForm::SaveRequested);
  tlbFileOperate->addSeparator();
  btnStartRecord = tool(QStringLiteral(" 开始录播"), "btnStartRecord");
  connect(btnStartRecord, &QAction::triggered, this, &TMainForm::StartRecordRequested);
  btnStopRecord = tool(QStringLiteral("停止"), "btnStopRecord");
  connect(btnStopRecord, &QAction::triggered, this, &TMainForm::StopRecordRequested);
  tlbFileOperate->addSeparator();
  for (auto [caption, name] :
       {std::pair{"播放视频", "mnuPlayVideo"}, std::pair{"上传视频", "mnuUploadVideo"}}) {
    // The same commands as the menu items, under the menu items' names.
    QAction* action = tool(QString::fromUtf8(caption), name);
    const QString objectName = QLatin1String(name);
    connect(action, &QAction::triggered, this,
            [this, objectName] { RunDesignCommand(objectName); });
    MarkUnavailable(action);
  }

  // Second tool bar: a label, then a tab widget with one row of buttons per media kind.
  QToolBar* mediaBar = addToolBar(QStringLiteral("选择媒体-->"));
  mediaBar->setObjectName(QStringLiteral("tlbMedia"));
  mediaBar->setMovable(false);
  mediaBar->addWidget(new QLabel(QStringLiteral("选择媒体-->"), mediaBar));
  pnlMedia = new QTabWidget(mediaBar);
  pnlMedia->setObjectName(QStringLiteral("pnlMedia"));
  pnlMedia->setDocumentMode(true);
  const struct {
    const char* tab;
    std::initializer_list<std::pair<const char*, const char*>> buttons;
  } tabs[] = {
      {"文字",
       {{"文字", "TMediaObject_Text"},
        {"滚动文字", "TMediaObject_ScrollText"},
        {"翻屏文字", "TMediaObject_RollText"},
        {"日期时间", "TMediaObject_DateTime"}}},
      {"图形", {{"图片", "TMediaObject_PIC"}, {"幻灯片", "TMediaObject_PICEx"}}},
      {"视频", {{"影片", "TMediaObject_Video"}, {"摄像头", "TMediaObject_Camera"}}},
      {"声音", {{"声音波形", "TMediaObject_SoundSpectrum"}}},
  };
  // Each button is named after a media class and runs RunDesignCommand under that name, so
  // registering a handler for the class name enables it.
  for (const auto& tab : tabs) {
    auto* page = new QWidget(pnlMedia);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    for (const auto& [caption, className] : tab.buttons) {
      auto* button = new QToolButton(page);
      button->setText(QString::fromUtf8(caption));
      // The media class each button creates.
      button->setObjectName(QLatin1String(className));
      const QString objectName = QLatin1String(className);
      connect(button, &QToolButton::clicked, this,
              [this, objectName] { RunDesignCommand(objectName); });
      MarkUnavailable(button);
      row->addWidget(button);
      // Only the video button gets a drop-down. MenuButtonPopup keeps a click on the button itself
      // running the plain video command, while the arrow opens the URL item.
      if (objectName == QLatin1String("TMediaObject_Video")) {
        // The network address of a video: the same class in mode 1.
        auto* menu = new QMenu(button);
        QAction* url = menu->addAction(QStringLiteral("打开视频URL地址:"));
        url->setObjectName(QStringLiteral("TMediaObject_Video_URL"));
        connect(url, &QAction::triggered, this,
                [this] { RunDesignCommand(QStringLiteral("TMediaObject_Video_URL")); });
        MarkUnavailable(url);
        button->setMenu(menu);
        button->setPopupMode(QToolButton::MenuButtonPopup);
      }
    }
    row->addStretch();
    pnlMedia->addTab(page, QString::fromUtf8(tab.tab));
  }
  // Fixed to the height measured after all tabs are filled, so the tool bar does not stretch the
  // tab widget.
  pnlMedia->setFixedHeight(pnlMedia->sizeHint().height());
  mediaBar->addWidget(pnlMedia);
}

// Left column: the scrolling centre above the action strip. Right column: the fixed-width page
// tree and property grid.
void TMainForm::CreateCentre() {
  auto* central = new QWidget(this);
  auto* columns = new QHBoxLayout(central);
  columns->setContentsMargins(0, 0, 0, 0);
  columns->setSpacing(2);

  auto* left = new QWidget(central);
  auto* leftLayout = new QVBoxLayout(left);
  leftLayout->setContentsMargins(0, 0, 0, 0);
  leftLayout->setSpacing(2);

  pnlCenter = new QScrollArea(left);
  pnlCenter->setObjectName(QStringLiteral("pnlCenter"));
  // With resizing off, the canvas keeps its own size and the scroll area scrolls it instead of
  // squeezing it to the viewport.
  pnlCenter->setWidgetResizable(false);
  pnlCenter->setBackgroundRole(QPalette::Dark);
  auto* canvas = new QWidget(pnlCenter);
  canvas->setObjectName(QStringLiteral("pnlCenterCanvas"));
  canvas->setAutoFillBackground(true);
  canvas->setBackgroundRole(QPalette::Window);
  QPalette grey = canvas->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  canvas->setPalette(grey);
  // Both panels sit on the grey canvas. The show panel starts hidden and the design panel visible
  // at 576×480.
  pnlShow = WhitePanel(canvas, "pnlShow");
  pnlShow->hide();
  pnlDesign = WhitePanel(canvas, "pnlDesign");
  pnlDesign->setContextMenuPolicy(Qt::CustomContextMenu);
  pnlDesign->resize(576, 480);
  pnlCenter->setWidget(canvas);
  // Viewport resizes reach eventFilter, which asks the registry to re-centre both panels.
  pnlCenter->viewport()->installEventFilter(this);
  leftLayout->addWidget(pnlCenter, 1);

  CreateActionStrip(left);
  columns->addWidget(left, 1);
  CreateRightColumn(central);
  setCentralWidget(central);
}

// A strip fixed at 78 px high. The grid has buttons in columns 0 and 1, two level meters stacked
// in column 2 and the lock check box in column 3. pnlMediaAct takes the rest of the width.
void TMainForm::CreateActionStrip(QWidget* parent) {
  auto* strip = new QWidget(parent);
  strip->setFixedHeight(78);
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(2, 2, 2, 2);

  pnlPubAct = new QWidget(strip);
  pnlPubAct->setObjectName(QStringLiteral("pnlPubAct"));
  auto* pub = new QGridLayout(pnlPubAct);
  pub->setContentsMargins(0, 0, 0, 0);
  // Every strip button starts unavailable and runs RunDesignCommand under its object name.
  auto button = [this](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, pnlPubAct);
    b->setObjectName(QLatin1String(name));
    const QString objectName = QLatin1String(name);
    connect(b, &QPushButton::clicked, this, [this, objectName] { RunDesignCommand(objectName); });
    MarkUnavailable(b);
    return b;
  };
  pub->addWidget(button(QStringLiteral("背景音乐"), "btnBackgroundMusic"), 0, 0);
  pub->addWidget(button(QStringLiteral("录音控制"), "btnRecordControl"), 1, 0);
  btnCursor = button(QStringLiteral("光标(F2)"), "btnCursor");
  pub->addWidget(btnCursor, 0, 1);
  pub->addWidget(button(QStringLiteral("页注释(F3)"), "btnPageNote"), 1, 1);
  // Named pbRecordLevel0 and pbRecordLevel1, with range 0 to 100, starting empty.
  for (int i = 0; i < 2; ++i) {
    auto* meter = new QProgressBar(pnlPubAct);
    meter->setObjectName(QStringLiteral("pbRecordLevel%1").arg(i));
    meter->setTextVisible(false);
    meter->setRange(0, 100);
    meter->setValue(0);
    meter->setFixedWidth(90);
    pub->addWidget(meter, i, 2);
  }
  chkLockPanel = new QCheckBox(QStringLiteral("锁定面板"), pnlPubAct);
  chkLockPanel->setObjectName(QStringLiteral("chkLockPanel"));
  connect(chkLockPanel, &QCheckBox::clicked, this,
          [this] { RunDesignCommand(QStringLiteral("chkLockPanel")); });
  MarkUnavailable(chkLockPanel);
  pub->addWidget(chkLockPanel, 0, 3);
  layout->addWidget(pnlPubAct);

  pnlMediaAct = new QWidget(strip);
  pnlMediaAct->setObjectName(QStringLiteral("pnlMediaAct"));
  layout->addWidget(pnlMediaAct, 1);
  // Needs parent to have a layout already; CreateCentre gives left its QVBoxLayout before calling
  // this.
  parent->layout()->addWidget(strip);
}

// Column fixed at 260 px. The page tree and the property box share its height equally, each with
// stretch 1.
void TMainForm::CreateRightColumn(QWidget* parent) {
  auto* column = new QWidget(parent);
  column->setObjectName(QStringLiteral("pnlPropertyColumn"));
  column->setFixedWidth(260);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* pageBox = new QGroupBox(QStringLiteral("页视图"), column);
  pageBox->setObjectName(QStringLiteral("gbPageView"));
  auto* pageLayout = new QVBoxLayout(pageBox);
  tvPageBrowse = new QTreeWidget(pageBox);
  tvPageBrowse->setObjectName(QStringLiteral("tvPageBrowse"));
  tvPageBrowse->setHeaderHidden(true);
  pageLayout->addWidget(tvPageBrowse);
  layout->addWidget(pageBox, 1);

  auto* propertyBox = new QGroupBox(column);
  propertyBox->setObjectName(QStringLiteral("gbMediaSettings"));
  auto* propertyLayout = new QVBoxLayout(propertyBox);
  lblPropertyViewTitle = new QLabel(propertyBox);
  lblPropertyViewTitle->setObjectName(QStringLiteral("lblPropertyViewTitle"));
  lblPropertyViewTitle->setTextFormat(Qt::PlainText);
  propertyLayout->addWidget(lblPropertyViewTitle);
  cxPropertyView = new TPropertyGrid(propertyBox);
  cxPropertyView->setObjectName(QStringLiteral("cxPropertyView"));
  // First column, the property names, starts 128 px wide.
  cxPropertyView->header()->resizeSection(0, 128);
  // The grid names the kind of media it shows.
  connect(cxPropertyView, &TPropertyGrid::TitleChanged, lblPropertyViewTitle, &QLabel::setText);
  propertyLayout->addWidget(cxPropertyView);
  layout->addWidget(propertyBox, 1);
  // Sets the default title with no media name, until the grid reports one.
  SetPropertyViewName(QString());

  parent->layout()->addWidget(column);
}

// The design panel's context menu reuses the Edit menu's QAction objects. Handlers and enabled
// state set on those items therefore show here too.
void TMainForm::CreatePopupMenus() {
  pmDesign = new QMenu(this);
  pmDesign->setObjectName(QStringLiteral("pmDesign"));
  pmDesign->addAction(Action(QStringLiteral("删除")));
  pmAlign = pmDesign->addMenu(QStringLiteral("对齐"));
  pmAlign->setObjectName(QStringLiteral("pmAlign"));
  // The loop index is the alignment code, so the items' order must match kAlignItems. The handler
  // is read when an item is triggered, so a handler set later still applies.
  for (int code = 0; code < 8; ++code) {
    QAction* item = pmAlign->addAction(QString::fromUtf8(kAlignItems[code].first));
    item->setObjectName(QLatin1String(kAlignItems[code].second));
    connect(item, &QAction::triggered, this, [this, code] {
      if (FAlignHandler) FAlignHandler(code);
    });
  }
  connect(pmAlign, &QMenu::aboutToShow, this, &TMainForm::UpdateAlignMenu);
  for (const char* caption : {"置于顶层", "置于底层", "隐藏选择", "隐藏全部", "显示全部"})
    pmDesign->addAction(Action(QString::fromUtf8(caption)));
  connect(pmDesign, &QMenu::aboutToShow, this, &TMainForm::RefreshMediaModuleCommands);
  // The request gives a position local to pnlDesign; mapToGlobal turns it into screen coordinates
  // for popup().
  connect(pnlDesign, &QWidget::customContextMenuRequested, this,
          [this](const QPoint& pos) { pmDesign->popup(pnlDesign->mapToGlobal(pos)); });
  // With no align handler yet, this marks all eight items unavailable.
  UpdateAlignMenu();
}

// An empty name shows the bare title. A name such as "图片" appears in brackets after it.
void TMainForm::SetPropertyViewName(const QString& MediaName) {
  lblPropertyViewTitle->setText(MediaName.isEmpty() ? QStringLiteral("媒体设置")
                                                    : QStringLiteral("媒体设置  (") + MediaName +
                                                          QStringLiteral(")"));
}

// Looks the column up by object name and returns a null point if no widget has that name.
QPoint TMainForm::GetPropertyViewLeftTopPoint() const {
  const QWidget* column = findChild<QWidget*>(QStringLiteral("pnlPropertyColumn"));
  return column ? column->mapToGlobal(QPoint(0, 0)) : QPoint();
}

// The menu item and the tool button are separate actions, so both must change together.
void TMainForm::DisableSave() {
  actSave->setEnabled(false);
  btnSave->setEnabled(false);
}

void TMainForm::EnableSave() {
  actSave->setEnabled(true);
  btnSave->setEnabled(true);
}

// Hands each shared control to the registry, which is how the rest of the program reaches the
// panels, dialogs and status bar. The status bar is set before its manager is initialised on it.
void TMainForm::FillPubConList(TPubConList& list) {
  list.SetMainForm(this);
  list.SetpnlCenter(pnlCenter);
  list.SetPropertyView(cxPropertyView);
  list.SetpnlDesign(pnlDesign);
  list.SetpnlMediaAct(pnlMediaAct);
  list.SetpnlShow(pnlShow);
  list.SettvPageBrowse(tvPageBrowse);
  list.SetStatusBar(StatusBar1);
  list.InitStatusBarManager(StatusBar1);
  list.SetdlgOpenPicture(dlgOpenPicture);
  list.SetdlgFontDialog(dlgFontDialog);
  list.SetApplicationEvents(ApplicationEvents1);
  list.SetIDEMessage(apeIDEMessage);
  list.SetbtnCursor(btnCursor);
  list.SetRecentProjectMenuItem(mnuRecentProject);
}

// The flag is set before the defaults run, so a second Show or activation, even a nested one,
// returns at once.
void TMainForm::FormActivate() {
  if (IsSetDesignPanelSize) return;
  IsSetDesignPanelSize = true;
  if (Sys && Sys->FPublicObject) Sys->FPublicObject->FPubParameter->SystemParameter->DefaultSet();
}

// Either event may arrive repeatedly; FormActivate's flag limits the work to the first one.
bool TMainForm::event(QEvent* e) {
  // Shown counts as activated: without a window manager (a kiosk, a remote
  // session) the window may be shown and used without ever being activated.
  if (e->type() == QEvent::WindowActivate || e->type() == QEvent::Show) FormActivate();
  return QMainWindow::event(e);
}

// Status bar: panel 0 takes all but 150 px, for example 874 px of a 1024 px bar. Centre viewport:
// both panels are re-centred once the registry exists. The event is never consumed.
bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (watched == StatusBar1) {
      StatusBar1->SetPanelWidth(0, StatusBar1->width() - 150);
    } else if (pnlCenter && watched == pnlCenter->viewport() && PubConList()) {
      PubConList()->SetDesignPanelCenter();
      PubConList()->SetShowPanelCenter();
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

// The protocol's answer decides the close. The Exit menu item goes through here too, by way of
// QWidget::close.
void TMainForm::closeEvent(QCloseEvent* e) {
  if (FCloseProtocol->FormCloseQuery())
    e->accept();
  else
    e->ignore();
}

void TMainForm::ClearProgramme() {
  if (TScenePageManager* pages = ScenePages()) pages->ClearPage();
}

// Indices run from 0 to Count() - 1; anything else is dropped silently.
void TMainForm::DeletePage(int PageIndex) {
  TScenePageManager* pages = ScenePages();
  // The page may have gone while the message waited.
  if (pages && PageIndex >= 0 && PageIndex < pages->ScenePageList().Count())
    pages->DeletePage(PageIndex);
}

// Does nothing when there are no scene pages or no show control linked.
void TMainForm::PauseVideo() {
  if (TScenePageManager* pages = ScenePages())
    if (IShowControlLink* show = pages->ShowControl()) show->PauseVideo();
}

void TMainForm::RestoreVideo() {
  if (TScenePageManager* pages = ScenePages())
    if (IShowControlLink* show = pages->ShowControl()) show->RestoreVideo();
}

// Closes the system through the same protocol as a user close, not through QWidget::close.
void TMainForm::CloseSystem() {
  FCloseProtocol->CloseSystem();
}

void TMainForm::OpenRecentProject() {
  FCloseProtocol->RequestOperation(ICloseProtocolHost::TOperation::OpenRecentProject);
}

void TMainForm::ShowAbout() {
  TAboutForm about(this);
  about.exec();
}

// Looks for the help page under the shipped data directory and tests it first, so a missing page
// gets its own hint. If it exists but openUrl fails, the hint gives the native path so the user
// can open it by hand.
void TMainForm::ShowHelp() {
  // A page the system's browser shows; a missing page or browser is said.
  const QString help = AppPaths::ShippedDataDir() + QStringLiteral("/帮助/index.html");
  if (!QFileInfo(help).isFile()) {
    TMessageDlgForm::OutHint(QStringLiteral("找不到帮助文件: ") + QDir::toNativeSeparators(help));
    return;
  }
  if (!QDesktopServices::openUrl(QUrl::fromLocalFile(help)))
    TMessageDlgForm::OutHint(QStringLiteral("无法打开浏览器显示帮助, 帮助文件在: ") +
                             QDir::toNativeSeparators(help));
}

// With a show, all four record commands become available, and then the play state picks which are
// enabled. Stopped gives start on and stop off; any other state gives the reverse. Without one,
// all four are marked unavailable. The control menu is refreshed either way.
void TMainForm::SetShowCommands(std::shared_ptr<IShowCommands> aShowCommands) {
  FShowCommands = std::move(aShowCommands);
  if (FShowCommands) {
    for (QAction* a : {actStartRecord, btnStartRecord, actStopRecord, btnStopRecord})
      MarkAvailable(a);
    const bool playing = FShowCommands->PlayState() != TPlayState::Stopped;
    SetRecordButtons(!playing, playing);
  } else {
    for (QAction* a : {actStartRecord, btnStartRecord, actStopRecord, btnStopRecord})
      MarkUnavailable(a);
  }
  UpdateControlMenu();
}

// Ignored while there is no show, so the unavailable marking from SetShowCommands is never
// overwritten.
void TMainForm::SetRecordButtons(bool StartEnabled, bool StopEnabled) {
  if (!FShowCommands) return;
  actStartRecord->setEnabled(StartEnabled);
  btnStartRecord->setEnabled(StartEnabled);
  actStopRecord->setEnabled(StopEnabled);
  btnStopRecord->setEnabled(StopEnabled);
}

// Order matters here. The request is asked first, from the registered asker or the show's own
// dialog. A repeat-login result or an unconfirmed request stops the start. Only a successful
// ShowStart starts the timer and writes the status line.
void TMainForm::StartRecordRequested() {
  if (!FShowCommands) return;
  // Keep the show commands alive across the modal window.
  std::shared_ptr<IShowCommands> show = FShowCommands;
  const IShowCommands::TRecordingRequest request =
      FRecordingModeAsker ? FRecordingModeAsker() : show->AskRecordingSettings();
  // Repaints immediately after the modal dialog and before the start work that follows.
  repaint();
  if (show->HandleRepeatLogin() || !request.Confirmed) return;
  if (!show->ShowStart()) return;
  // The button states are settled 800 ms later in OnPlayEnableTimer, not here.
  timPlayEnable->start();
  if (IPubConList* list = PubConList()) {
    // Publishing names the host in the message. A recording without sound gets a suffix added in
    // either case.
    QString text = request.IsPublishing ? QStringLiteral("正在录制视频,并且同时向") +
                                              request.HostName + QStringLiteral("发布...")
                                        : QStringLiteral("正在录制视频...");
    if (show->IsRecordingWithoutSound()) text += QStringLiteral(" (没有声音)");
    list->OutPutStatusBar(0, text);
  }
}

// Passes the current play state and the current enabled pair of the two menu items to
// TMenuEnabling, then applies its answer to the menu items and tool buttons alike.
void TMainForm::OnPlayEnableTimer() {
  if (!FShowCommands) return;
  const auto buttons = TMenuEnabling::AfterStartDelay(
      FShowCommands->PlayState(), {actStartRecord->isEnabled(), actStopRecord->isEnabled()});
  SetRecordButtons(buttons.Start, buttons.Stop);
}

// Stopping goes through the close protocol, which also handles stops requested by closing.
void TMainForm::StopRecordRequested() {
  FCloseProtocol->StopRecording();
}

void TMainForm::SaveRequested() {
  if (TProjectManager* projects = ProjectManager()) projects->Save();
}

void TMainForm::SaveAsRequested() {
  if (TProjectManager* projects = ProjectManager()) projects->SaveAs();
}

// Copies the video file named in the system parameters. The user picks the target through the
// callback. A same-file result and a failed copy each get their own hint; any other result shows
// nothing.
void TMainForm::SaveVideoAsRequested() {
  if (!Sys || !Sys->FPublicObject) return;
  const QString source = Sys->FPublicObject->FPubParameter->SystemParameter->VideoFile;
  TVideoManagement videos([this](const QString& DefaultFileName) {
    return TVideoManagement::AskVideoFileName(this, DefaultFileName);
  });
  const TVideoManagement::TResult result = videos.SaveAsVideo(source);
  if (result == TVideoManagement::TResult::SameFile)
    TMessageDlgForm::OutHint(QString::fromUtf8(TVideoManagement::csSameFileHint));
  else if (result == TVideoManagement::TResult::CopyFailed)
    TMessageDlgForm::OutHint(QString::fromUtf8(TVideoManagement::csCopyFailedHint));
}

void TMainForm::SetMainBackgroundMusic() {
  if (TScenePageManager* pages = ScenePages()) pages->SetMainBackgroundMusic();
}

void TMainForm::CancelMainBackgroundMusic() {
  if (TScenePageManager* pages = ScenePages()) pages->CancelMainBackgroundMusic();
}

// Passed on only while the play state is not Stopped; otherwise the request is dropped.
void TMainForm::LockView() {
  if (FShowCommands && FShowCommands->PlayState() != TPlayState::Stopped) FShowCommands->LockView();
}

void TMainForm::UnLockView() {
  if (FShowCommands && FShowCommands->PlayState() != TPlayState::Stopped)
    FShowCommands->UnLockView();
}

// TMenuEnabling decides from three facts: recording, view locked and main music set. The music
// items also need scene pages to exist, so without them both stay disabled whatever TMenuEnabling
// returns.
void TMainForm::UpdateControlMenu() {
  const bool recording = FShowCommands && FShowCommands->PlayState() != TPlayState::Stopped;
  const bool locked = FShowCommands && FShowCommands->IsViewLocked();
  TScenePageManager* pages = ScenePages();
  const bool music = pages && pages->GetMainBackgroundMusic();
  const auto m = TMenuEnabling::ControlMenu(recording, locked, music);
  Action(QStringLiteral("视图锁定"))->setEnabled(m.LockView);
  Action(QStringLiteral("取消视图锁定"))->setEnabled(m.UnlockView);
  Action(QStringLiteral("设置主背景音乐"))->setEnabled(pages && m.SetMainMusic);
  Action(QStringLiteral("取消主背景音乐"))->setEnabled(pages && m.CancelMainMusic);
}

// Without an align handler, every item is unavailable. Otherwise item 1 (full screen) follows the
// full-screen rule, and all others follow the active-media rule.
void TMainForm::UpdateAlignMenu() {
  std::shared_ptr<IDesignedObject> designed =
      Sys && Sys->FEntityObject ? Sys->FEntityObject->_IDesignedObject : nullptr;
  const auto m = TMenuEnabling::AlignMenu(designed && designed->IfHaveActiveDesignedMedia(),
                                          designed && designed->IfHaveFullScreenMedia());
  const QList<QAction*> items = pmAlign->actions();
  for (int code = 0; code < items.size(); ++code) {
    QAction* item = items.at(code);
    if (!FAlignHandler) {
      MarkUnavailable(item);
      continue;
    }
    MarkAvailable(item);
    // Index 1 is mnuAlignFullScreen in kAlignItems.
    item->setEnabled(code == 1 ? m.FullScreen : m.Align);
  }
}

// Runs when the Edit menu or the design popup opens. Each layer command is registered only once,
// and only once the module has set its matching callback; until then the command stays
// unavailable.
void TMainForm::RefreshMediaModuleCommands() {
  // Layer order goes to the media module once something handles it there.
  auto module = Sys && Sys->FEntityObject
                    ? std::dynamic_pointer_cast<TMediaModule>(Sys->FEntityObject->_MediaModule)
                    : nullptr;
  if (!module) return;
  // The handlers hold only a weak pointer, so they do not keep the module alive. If it has gone,
  // triggering the command does nothing.
  std::weak_ptr<TMediaModule> weak = module;
  if (!FHandlers.contains(QStringLiteral("mnuBringToFront")) && module->OnMediasBringToFront)
    SetCommandHandler(QStringLiteral("mnuBringToFront"), [weak] {
      if (auto m = weak.lock()) m->MediasBringToFront();
    });
  if (!FHandlers.contains(QStringLiteral("mnuSendToBack")) && module->OnMediasSendToBack)
    SetCommandHandler(QStringLiteral("mnuSendToBack"), [weak] {
      if (auto m = weak.lock()) m->MediasSendToBack();
    });
}
