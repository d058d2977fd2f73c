#include "uMainfrm.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QEvent>
#include <QFileDialog>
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
#include <QToolBar>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include "common/components/dialogs/uMessageDlgForm.h"
#include "common/components/statusbar/uStatusBarEx.h"
#include "common/params/uPubConList.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "forms/uAboutfrm.h"

TMainForm* MainForm = nullptr;

namespace {

// Shown on every command whose part of the program is not built yet.
const char* const kUnavailable = "该功能尚未实现";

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

}  // namespace

TMainForm::TMainForm(QWidget* parent) : QMainWindow(parent) {
  setObjectName(QStringLiteral("MainForm"));
  setWindowTitle(QStringLiteral("Cadmyra"));

  dlgOpenPicture = new QFileDialog(this);
  dlgOpenPicture->setObjectName(QStringLiteral("dlgOpenPicture"));
  dlgFontDialog = new QFontDialog(this);
  dlgFontDialog->setObjectName(QStringLiteral("dlgFontDialog"));
  ApplicationEvents1 = new QObject(this);
  ApplicationEvents1->setObjectName(QStringLiteral("ApplicationEvents1"));
  apeIDEMessage = new QObject(this);
  apeIDEMessage->setObjectName(QStringLiteral("apeIDEMessage"));

  CreateMenus();
  CreateToolBars();
  CreateCentre();

  StatusBar1 = new TStatusBarEx(2, this);
  StatusBar1->setObjectName(QStringLiteral("StatusBar1"));
  setStatusBar(StatusBar1);
  StatusBar1->installEventFilter(this);

  // Recording commands start as "not recording": start on, stop off.
  for (QAction* a : {actStartRecord, btnStartRecord}) a->setEnabled(true);
  for (QAction* a : {actStopRecord, btnStopRecord}) a->setEnabled(false);
  resize(1024, 720);
}

TMainForm::~TMainForm() {
  if (MainForm == this) MainForm = nullptr;
}

QAction* TMainForm::AddCommand(QMenu* menu, const QString& caption, const char* objectName) {
  QAction* action = menu->addAction(caption);
  action->setObjectName(QLatin1String(objectName));
  FActions.insert(caption, action);
  return action;
}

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

void TMainForm::CreateMenus() {
  QMenuBar* bar = menuBar();
  QMenu* file = bar->addMenu(QStringLiteral("文件(&F) "));
  file->setObjectName(QStringLiteral("mnuFile"));
  for (auto [caption, name] :
       {std::pair{"新建", "mnuNew"}, {"打开", "mnuOpen"}, {"打开[我的视频]", "mnuOpenMyVideo"}})
    MarkUnavailable(AddCommand(file, QString::fromUtf8(caption), name));
  mnuRecentProject = file->addMenu(QStringLiteral("打开最近工程(&T) "));
  mnuRecentProject->setObjectName(QStringLiteral("mnuRecentProject"));
  mnuRecentProject->setEnabled(false);
  QAction* save = AddCommand(file, QStringLiteral("保存"), "mnuSave");
  save->setShortcut(QKeySequence(QStringLiteral("Ctrl+S")));
  MarkUnavailable(save);
  MarkUnavailable(AddCommand(file, QStringLiteral("另存为..."), "mnuSaveAs"));
  MarkUnavailable(AddCommand(file, QStringLiteral("视频另存为..."), "mnuSaveVideoAs"));
  file->addSeparator();
  QAction* exit = AddCommand(file, QStringLiteral("退出"), "mnuExit");
  connect(exit, &QAction::triggered, this, &QWidget::close);

  QMenu* edit = bar->addMenu(QStringLiteral("编辑(&E)"));
  edit->setObjectName(QStringLiteral("mnuEdit"));
  for (auto [caption, name] : {std::pair{"删除", "mnuDelete"},
                               {"全选", "mnuSelectAll"},
                               {"置于顶层", "mnuBringToFront"},
                               {"置于底层", "mnuSendToBack"},
                               {"显示全部", "mnuShowAll"},
                               {"隐藏选择", "mnuHideSelected"},
                               {"隐藏全部", "mnuHideAll"},
                               {"锁定面板", "mnuLockPanel"},
                               {"解锁面板", "mnuUnlockPanel"}})
    MarkUnavailable(AddCommand(edit, QString::fromUtf8(caption), name));

  QMenu* control = bar->addMenu(QStringLiteral("控制(&C)"));
  control->setObjectName(QStringLiteral("mnuControl"));
  actStartRecord = AddCommand(control, QStringLiteral("开始录播"), "mnuStartRecord");
  connect(actStartRecord, &QAction::triggered, this, &TMainForm::StartRecordRequested);
  actStopRecord = AddCommand(control, QStringLiteral("停止"), "mnuStopRecord");
  for (auto [caption, name] : {std::pair{"设置主背景音乐", "mnuSetMainMusic"},
                               {"取消主背景音乐", "mnuCancelMainMusic"},
                               {"视图锁定", "mnuLockView"},
                               {"取消视图锁定", "mnuUnlockView"},
                               {"播放视频", "mnuPlayVideo"},
                               {"上传视频", "mnuUploadVideo"},
                               {"管理上传视频", "mnuManageUpload"},
                               {"清空上传视频 ", "mnuClearUpload"},
                               {"显示连接客户", "mnuShowClients"},
                               {"浏览频道页面", "mnuBrowseChannel"}})
    MarkUnavailable(AddCommand(control, QString::fromUtf8(caption), name));

  QMenu* tools = bar->addMenu(QStringLiteral("工具(&T)"));
  tools->setObjectName(QStringLiteral("mnuTools"));
  MarkUnavailable(AddCommand(tools, QStringLiteral("帐户..."), "mnuAccount"));
  MarkUnavailable(AddCommand(tools, QStringLiteral("选项(&O)..."), "mnuOptions"));

  QMenu* help = bar->addMenu(QStringLiteral("帮助(&H)"));
  help->setObjectName(QStringLiteral("mnuHelp"));
  MarkUnavailable(AddCommand(help, QStringLiteral("Cadmyra  帮助"), "mnuHelpContents"));
  QAction* about = AddCommand(help, QStringLiteral("关于..."), "mnuAbout");
  connect(about, &QAction::triggered, this, &TMainForm::ShowAbout);
}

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
  MarkUnavailable(tool(QStringLiteral("新建"), "btnNew"));
  MarkUnavailable(tool(QStringLiteral("打开"), "btnOpen"));
  MarkUnavailable(tool(QStringLiteral("保存"), "btnSave"));
  tlbFileOperate->addSeparator();
  btnStartRecord = tool(QStringLiteral(" 开始录播"), "btnStartRecord");
  connect(btnStartRecord, &QAction::triggered, this, &TMainForm::StartRecordRequested);
  btnStopRecord = tool(QStringLiteral("停止"), "btnStopRecord");
  tlbFileOperate->addSeparator();
  MarkUnavailable(tool(QStringLiteral("播放视频"), "btnPlayVideo"));
  MarkUnavailable(tool(QStringLiteral("上传视频"), "btnUploadVideo"));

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
  for (const auto& tab : tabs) {
    auto* page = new QWidget(pnlMedia);
    auto* row = new QHBoxLayout(page);
    row->setContentsMargins(2, 2, 2, 2);
    for (const auto& [caption, className] : tab.buttons) {
      auto* button = new QToolButton(page);
      button->setText(QString::fromUtf8(caption));
      // The media class each button creates.
      button->setObjectName(QLatin1String(className));
      MarkUnavailable(button);
      row->addWidget(button);
    }
    row->addStretch();
    pnlMedia->addTab(page, QString::fromUtf8(tab.tab));
  }
  pnlMedia->setFixedHeight(pnlMedia->sizeHint().height());
  mediaBar->addWidget(pnlMedia);
}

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
  pnlCenter->setWidgetResizable(false);
  pnlCenter->setBackgroundRole(QPalette::Dark);
  auto* canvas = new QWidget(pnlCenter);
  canvas->setObjectName(QStringLiteral("pnlCenterCanvas"));
  canvas->setAutoFillBackground(true);
  canvas->setBackgroundRole(QPalette::Window);
  QPalette grey = canvas->palette();
  grey.setColor(QPalette::Window, QColor(128, 128, 128));
  canvas->setPalette(grey);
  pnlShow = WhitePanel(canvas, "pnlShow");
  pnlShow->hide();
  pnlDesign = WhitePanel(canvas, "pnlDesign");
  pnlDesign->setContextMenuPolicy(Qt::CustomContextMenu);
  pnlDesign->resize(576, 480);
  pnlCenter->setWidget(canvas);
  pnlCenter->viewport()->installEventFilter(this);
  leftLayout->addWidget(pnlCenter, 1);

  CreateActionStrip(left);
  columns->addWidget(left, 1);
  CreateRightColumn(central);
  setCentralWidget(central);
}

void TMainForm::CreateActionStrip(QWidget* parent) {
  auto* strip = new QWidget(parent);
  strip->setFixedHeight(78);
  auto* layout = new QHBoxLayout(strip);
  layout->setContentsMargins(2, 2, 2, 2);

  pnlPubAct = new QWidget(strip);
  pnlPubAct->setObjectName(QStringLiteral("pnlPubAct"));
  auto* pub = new QGridLayout(pnlPubAct);
  pub->setContentsMargins(0, 0, 0, 0);
  auto button = [this](const QString& caption, const char* name) {
    auto* b = new QPushButton(caption, pnlPubAct);
    b->setObjectName(QLatin1String(name));
    MarkUnavailable(b);
    return b;
  };
  pub->addWidget(button(QStringLiteral("背景音乐"), "btnBackgroundMusic"), 0, 0);
  pub->addWidget(button(QStringLiteral("录音控制"), "btnRecordControl"), 1, 0);
  btnCursor = button(QStringLiteral("光标(F2)"), "btnCursor");
  pub->addWidget(btnCursor, 0, 1);
  pub->addWidget(button(QStringLiteral("页注释(F3)"), "btnPageNote"), 1, 1);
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
  MarkUnavailable(chkLockPanel);
  pub->addWidget(chkLockPanel, 0, 3);
  layout->addWidget(pnlPubAct);

  pnlMediaAct = new QWidget(strip);
  pnlMediaAct->setObjectName(QStringLiteral("pnlMediaAct"));
  layout->addWidget(pnlMediaAct, 1);
  parent->layout()->addWidget(strip);
}

void TMainForm::CreateRightColumn(QWidget* parent) {
  auto* column = new QWidget(parent);
  column->setFixedWidth(260);
  auto* layout = new QVBoxLayout(column);
  layout->setContentsMargins(0, 0, 0, 0);

  auto* pageBox = new QGroupBox(QStringLiteral("页视图"), column);
  auto* pageLayout = new QVBoxLayout(pageBox);
  tvPageBrowse = new QTreeWidget(pageBox);
  tvPageBrowse->setObjectName(QStringLiteral("tvPageBrowse"));
  tvPageBrowse->setHeaderHidden(true);
  pageLayout->addWidget(tvPageBrowse);
  layout->addWidget(pageBox, 1);

  auto* propertyBox = new QGroupBox(column);
  auto* propertyLayout = new QVBoxLayout(propertyBox);
  lblPropertyViewTitle = new QLabel(propertyBox);
  lblPropertyViewTitle->setObjectName(QStringLiteral("lblPropertyViewTitle"));
  lblPropertyViewTitle->setTextFormat(Qt::PlainText);
  propertyLayout->addWidget(lblPropertyViewTitle);
  cxPropertyView = new QTreeWidget(propertyBox);
  cxPropertyView->setObjectName(QStringLiteral("cxPropertyView"));
  cxPropertyView->setColumnCount(2);
  cxPropertyView->setHeaderHidden(true);
  cxPropertyView->setRootIsDecorated(false);
  cxPropertyView->header()->resizeSection(0, 128);
  propertyLayout->addWidget(cxPropertyView);
  layout->addWidget(propertyBox, 1);
  SetPropertyViewName(QString());

  parent->layout()->addWidget(column);
}

void TMainForm::SetPropertyViewName(const QString& MediaName) {
  lblPropertyViewTitle->setText(MediaName.isEmpty() ? QStringLiteral("媒体设置")
                                                    : QStringLiteral("媒体设置  (") + MediaName +
                                                          QStringLiteral(")"));
}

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

void TMainForm::FormActivate() {
  if (IsSetDesignPanelSize) return;
  IsSetDesignPanelSize = true;
  if (Sys && Sys->FPublicObject) Sys->FPublicObject->FPubParameter->SystemParameter->DefaultSet();
}

bool TMainForm::event(QEvent* e) {
  if (e->type() == QEvent::WindowActivate) FormActivate();
  return QMainWindow::event(e);
}

bool TMainForm::eventFilter(QObject* watched, QEvent* e) {
  if (e->type() == QEvent::Resize) {
    if (watched == StatusBar1) {
      StatusBar1->SetPanelWidth(0, StatusBar1->width() - 150);
    } else if (pnlCenter && watched == pnlCenter->viewport() && Sys && Sys->FPublicObject) {
      IPubConList* list = Sys->FPublicObject->FPubParameter->_IPubConList.get();
      list->SetDesignPanelCenter();
      list->SetShowPanelCenter();
    }
  }
  return QMainWindow::eventFilter(watched, e);
}

void TMainForm::CloseSystem() {
  if (IsCloseSystem) return;
  IsCloseSystem = true;
  TMessageDlgForm::OutHint(QStringLiteral("您的帐户已在异地登录,系统将退出！"));
  close();
}

void TMainForm::ShowAbout() {
  TAboutForm about(this);
  about.exec();
}

void TMainForm::StartRecordRequested() {
  if (!Sys || !Sys->FPublicObject) return;
  Sys->FPublicObject->FPubParameter->_IPubConList->OutPutStatusBarDelay(
      0, QStringLiteral("录制功能尚未实现"), 3000);
}
