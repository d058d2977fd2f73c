/*
 * Builds the camera chooser over a device list that is either the one passed in or a fresh system
 * enumeration, shown one line per device with its position. Clicking a line acquires a shared
 * camera hub for that device and starts a timer that copies the hub's latest frame into the
 * preview panel every csPreviewMs (40 ms). Changing line, a failed device or destruction stops the
 * timer and drops the hub. "确定" or a double click records the selected row as the choice, and
 * ChooseForNewMedia wraps the whole flow, skipping the window when there are zero or one devices.
 */
#include "forms/uSelecttCamerafrm.h"

#include <QGuiApplication>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QTimer>

#include "platform/camera/uCameraDeviceList.h"
#include "platform/camera/uCameraHub.h"
#include "views/dialogs/uMessageDlgForm.h"

// With UseSystemList true the Devices argument is ignored and the list is enumerated here, so row
// i of lstDevice always matches FDevices[i].
TSelectCameraDeviceForm::TSelectCameraDeviceForm(QWidget* parent,
                                                 std::vector<TCameraDevice> Devices,
                                                 bool UseSystemList)
    : QDialog(parent),
      FDevices(UseSystemList ? TCameraDeviceList::Enumerate() : std::move(Devices)) {
  setObjectName(QStringLiteral("SelectCameraDeviceForm"));
  setWindowTitle(QStringLiteral("请选摄像头"));
  setFixedSize(664, 410);
  auto* listCaption = new QLabel(QStringLiteral("选择摄像头："), this);
  listCaption->move(20, 55);
  lstDevice = new QListWidget(this);
  lstDevice->setObjectName(QStringLiteral("lstDevice"));
  lstDevice->setGeometry(20, 79, 287, 242);
  // The shown number is the index into FDevices that Preview and Choose rely on; the third device
  // appears as "[2]   name".
  for (std::size_t i = 0; i < FDevices.size(); ++i)
    lstDevice->addItem(QStringLiteral("[%1]   %2").arg(i).arg(FDevices[i].Name));
  auto* previewCaption = new QLabel(QStringLiteral("摄像头显示："), this);
  previewCaption->move(326, 55);
  pnlPreview = new QLabel(this);
  pnlPreview->setObjectName(QStringLiteral("pnlPreview"));
  pnlPreview->setGeometry(326, 79, 320, 240);
  pnlPreview->setFrameShape(QFrame::Panel);
  pnlPreview->setFrameShadow(QFrame::Sunken);
  pnlPreview->setAutoFillBackground(true);
  pnlPreview->setStyleSheet(QStringLiteral("background-color: black;"));
  btnOk = new QPushButton(QStringLiteral("确定"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setGeometry(440, 350, 90, 28);
  btnOk->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(550, 350, 90, 28);
  connect(btnOk, &QPushButton::clicked, this, [this] { Choose(); });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // A single click passes the clicked row to Preview, so a preview only starts on a click, never
  // on keyboard moves alone.
  connect(lstDevice, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { Preview(lstDevice->row(item)); });
  connect(lstDevice, &QListWidget::itemDoubleClicked, this, [this] { Choose(); });
  // The timer is created stopped and only Preview starts it, so no frames are polled before a line
  // is clicked.
  FPreviewTimer = new QTimer(this);
  FPreviewTimer->setInterval(csPreviewMs);
  connect(FPreviewTimer, &QTimer::timeout, this, [this] { ShowPreviewFrame(); });
  // Centres the window on the primary screen's free area; with no screen it stays where Qt puts
  // it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TSelectCameraDeviceForm::~TSelectCameraDeviceForm() {
  // The timer stops first so no ShowPreviewFrame runs against a hub that is being released.
  FPreviewTimer->stop();
  // The device is let go (and closed when nobody else shows it).
  FPreviewHub.reset();
}

void TSelectCameraDeviceForm::SetCurrentDeviceIndex(int aDeviceIndex) {
  // FDeviceIndex is stored even when out of range, so Choose with nothing selected returns exactly
  // this value.
  FDeviceIndex = aDeviceIndex;
  if (aDeviceIndex >= 0 && aDeviceIndex < lstDevice->count())
    lstDevice->setCurrentRow(aDeviceIndex);
}

void TSelectCameraDeviceForm::Preview(int Index) {
  // The previous device is released before another is acquired; an out-of-range Index then leaves
  // the panel blank and the timer stopped.
  FPreviewTimer->stop();
  FPreviewHub.reset();
  pnlPreview->clear();
  if (Index < 0 || Index >= static_cast<int>(FDevices.size())) return;
  // Reset per device, so each new preview can report its failure once.
  FPreviewFailureTold = false;
  FPreviewHub = TCameraHub::Acquire(FDevices[static_cast<std::size_t>(Index)]);
  FPreviewTimer->start();
}

void TSelectCameraDeviceForm::ShowPreviewFrame() {
  if (!FPreviewHub) return;
  // A failed hub stops polling and the hint is shown only once, even if a timeout was already
  // queued.
  if (FPreviewHub->Failed()) {
    FPreviewTimer->stop();
    if (!FPreviewFailureTold) {
      FPreviewFailureTold = true;
      TMessageDlgForm::OutHint(QStringLiteral("摄像头资源被占用，不能预览!"));
    }
    return;
  }
  const QImage frame = FPreviewHub->LatestFrame();
  // No frame yet keeps the last picture (or the blank panel).
  if (frame.isNull()) return;
  pnlPreview->setPixmap(QPixmap::fromImage(
      frame.scaled(pnlPreview->size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation)));
}

void TSelectCameraDeviceForm::Choose() {
  // Nothing selected keeps the choice there was.
  const int row = lstDevice->currentRow();
  // The current row counts only when its item is also selected; otherwise the choice from
  // SetCurrentDeviceIndex, or -1, is kept.
  if (row >= 0 && lstDevice->currentItem() && lstDevice->currentItem()->isSelected())
    FDeviceIndex = row;
  accept();
}

int TSelectCameraDeviceForm::ChooseForNewMedia(QWidget* parent) {
  // The list is enumerated once and handed to the window with UseSystemList false, so the returned
  // index refers to exactly these devices; accepting with nothing selected still gives -1.
  const std::vector<TCameraDevice> devices = TCameraDeviceList::Enumerate();
  if (devices.empty()) {
    TMessageDlgForm::OutHint(QStringLiteral("电脑没有安装摄像头,不能创建媒体!"));
    return -1;
  }
  if (devices.size() == 1) return 0;
  TSelectCameraDeviceForm form(parent, devices, false);
  if (form.exec() != QDialog::Accepted) return -1;
  return form.DeviceIndex();
}
