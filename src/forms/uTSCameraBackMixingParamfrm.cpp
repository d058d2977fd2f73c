/*
 * Lets the user set the key colour and colour tolerance for one camera while watching the live
 * picture beside the keyed result. Init builds the preview object for the chosen device and wires
 * its OnMixed and OnAutoPick callbacks. Those callbacks hand their results to the window through
 * queued calls guarded by a QPointer, and a timer polls the live frame every csLiveMs. A colour
 * chosen in the dialog, or picked with a left click on the armed camera picture, goes through
 * SetBackColor, which updates the field, the preview and the controls together; the spin box feeds
 * the tolerance through SetBackColorDriftVal. FShowing marks control updates made from the fields
 * so they are not written back, and the destructor stops the timer before dropping the preview.
 */
#include "forms/uTSCameraBackMixingParamfrm.h"

#include <QColorDialog>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QSpinBox>
#include <QTimer>

#include "common/components/drawing/uColorRef.h"
#include "common/components/tscamera/uTSCameraSetBackMixingParam.h"
#include "forms/uMixingParamHelpfrm.h"
#include "platform/camera/uCameraDeviceList.h"

namespace {

// Both picture boxes share this 320 by 240 black framed geometry at the same height; Init passes
// CameraCon's size to the preview object.
QLabel* Picture(QWidget* Parent, const char* Name, int X) {
  auto* label = new QLabel(Parent);
  label->setObjectName(QLatin1String(Name));
  label->setGeometry(X, 57, 320, 240);
  label->setFrameShape(QFrame::Box);
  label->setStyleSheet(QStringLiteral("background-color: black;"));
  return label;
}

}  // namespace

TTSCameraBackMixingParamForm::TTSCameraBackMixingParamForm(QWidget* parent,
                                                           std::vector<TCameraDevice> Devices,
                                                           bool UseSystemList)
    : QDialog(parent),
      FDevices(UseSystemList ? TCameraDeviceList::Enumerate() : std::move(Devices)) {
  setObjectName(QStringLiteral("TSCameraBackMixingParamForm"));
  setWindowTitle(QStringLiteral("设置抠图参数"));
  setFixedSize(723, 449);
  (new QLabel(QStringLiteral("摄像头影像："), this))->move(26, 35);
  CameraCon = Picture(this, "CameraCon", 26);
  CameraCon->setMouseTracking(true);
  // Routes the camera picture's events through eventFilter, where a left click picks the key
  // colour while picking is armed.
  CameraCon->installEventFilter(this);
  (new QLabel(QStringLiteral("抠取效果显示："), this))->move(378, 35);
  ImgMixing = Picture(this, "ImgMixing", 378);
  (new QLabel(QStringLiteral("抠图背景色："), this))->move(26, 320);
  btnColor = new QPushButton(this);
  btnColor->setObjectName(QStringLiteral("Color_EditorRow"));
  btnColor->setToolTip(QStringLiteral("请选择背景颜色"));
  btnColor->setGeometry(126, 314, 150, 26);
  connect(btnColor, &QPushButton::clicked, this, [this] { ChooseColor(); });
  btnfGettingBackColor = new QPushButton(QStringLiteral("取色"), this);
  btnfGettingBackColor->setObjectName(QStringLiteral("btnfGettingBackColor"));
  btnfGettingBackColor->setGeometry(286, 314, 60, 26);
  connect(btnfGettingBackColor, &QPushButton::clicked, this, [this] { ArmPicking(true); });
  (new QLabel(QStringLiteral("抠图颜色偏差值(0-255)："), this))->move(378, 320);
  seBackColorDrift = new QSpinBox(this);
  seBackColorDrift->setObjectName(QStringLiteral("seBackColorDrift"));
  seBackColorDrift->setRange(0, 255);
  seBackColorDrift->setGeometry(548, 314, 80, 26);
  // Values set by ShowBackMixingParam arrive here too; FShowing keeps them from being pushed back
  // to the preview as if the user had changed them.
  connect(seBackColorDrift, &QSpinBox::valueChanged, this, [this](int Value) {
    if (!FShowing) SetBackColorDriftVal(Value);
  });
  btnOk = new QPushButton(QStringLiteral("确定"), this);
  btnOk->setObjectName(QStringLiteral("btnOk"));
  btnOk->setGeometry(400, 395, 90, 28);
  connect(btnOk, &QPushButton::clicked, this, &QDialog::accept);
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  btnCancel->setGeometry(500, 395, 90, 28);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  RzButton1 = new QPushButton(QStringLiteral("帮助"), this);
  RzButton1->setObjectName(QStringLiteral("RzButton1"));
  RzButton1->setGeometry(600, 395, 90, 28);
  connect(RzButton1, &QPushButton::clicked, this, [this] { ShowHelp(); });
  FLiveTimer = new QTimer(this);
  // With csLiveMs at 40 the live picture is refreshed about 25 times a second; the timer starts
  // only in Init, after a preview exists.
  FLiveTimer->setInterval(csLiveMs);
  connect(FLiveTimer, &QTimer::timeout, this, [this] { ShowLive(); });
  // Centres the window over the primary screen's free area; with no screen it stays where Qt
  // places it.
  if (QScreen* screen = QGuiApplication::primaryScreen())
    move(screen->availableGeometry().center() - rect().center());
}

TTSCameraBackMixingParamForm::~TTSCameraBackMixingParamForm() {
  FLiveTimer->stop();
  // Joins the preview's thread; what it posted to this window is dropped
  // with the window.
  TSCameraSetBackMixingParam.reset();
}

bool TTSCameraBackMixingParamForm::Init(int CameraDeviceIndex, std::int32_t aBackColor,
                                        std::int32_t aBackColorDriftVal) {
  // The fields take the given values before the index is checked, so they hold them even when Init
  // returns false.
  BackColor = aBackColor;
  BackColorDriftVal = aBackColorDriftVal;
  // An out of range index returns false with no preview object and no timer; the methods that need
  // the preview then do nothing or fall back.
  if (CameraDeviceIndex < 0 || CameraDeviceIndex >= static_cast<int>(FDevices.size())) return false;
  TSCameraSetBackMixingParam = std::make_unique<TTSCameraSetBackMixingParam>(
      FDevices[static_cast<std::size_t>(CameraDeviceIndex)], CameraCon->size(), aBackColor,
      aBackColorDriftVal);
  // The QPointer turns null when the window is destroyed; each posted lambda checks it before
  // touching the window, since a result may be posted just before destruction.
  QPointer<TTSCameraBackMixingParamForm> self(this);
  TSCameraSetBackMixingParam->OnMixed = [self](const QImage& Mixed) {
    // A queued invocation runs the lambda in the window's thread, where widgets may be changed,
    // whatever thread called OnMixed.
    QMetaObject::invokeMethod(
        self.data(),
        [self, Mixed] {
          if (self) self->ShowBackMixingImage(Mixed);
        },
        Qt::QueuedConnection);
  };
  // An automatic pick replaces colour and tolerance and shows them without calling SetBackColor,
  // so nothing is sent back to the preview object that reported them.
  TSCameraSetBackMixingParam->OnAutoPick = [self](std::int32_t Color, std::int32_t Drift) {
    QMetaObject::invokeMethod(
        self.data(),
        [self, Color, Drift] {
          if (!self) return;
          self->BackColor = Color;
          self->BackColorDriftVal = Drift;
          self->ShowBackMixingParam();
        },
        Qt::QueuedConnection);
  };
  TSCameraSetBackMixingParam->Play();
  FLiveTimer->start();
  ShowBackMixingParam();
  return true;
}

void TTSCameraBackMixingParamForm::ShowBackMixingParam() {
  // A negative tolerance leaves the controls as they are.
  if (BackColorDriftVal < 0) return;
  FShowing = true;
  const QColor colour = TColorRef::ToQColor(BackColor);
  btnColor->setText(colour.name().toUpper());
  // The button shows the colour's name in upper case, with black text when qGray is above 128 and
  // white otherwise: pure red gives 255*11/32 = 87, so white text; yellow gives (255*11+255*16)/32
  // = 215, so black.
  btnColor->setStyleSheet(QStringLiteral("background-color: %1; color: %2;")
                              .arg(colour.name(), qGray(colour.rgb()) > 128
                                                      ? QStringLiteral("black")
                                                      : QStringLiteral("white")));
  seBackColorDrift->setValue(BackColorDriftVal);
  FShowing = false;
}

void TTSCameraBackMixingParamForm::SetBackColor(std::int32_t Value) {
  BackColor = Value;
  // Without a preview object, after a failed Init, only the field and the controls change.
  if (TSCameraSetBackMixingParam) TSCameraSetBackMixingParam->SetBackColor(Value);
  ShowBackMixingParam();
}

void TTSCameraBackMixingParamForm::SetBackColorDriftVal(std::int32_t Value) {
  BackColorDriftVal = Value;
  // No refresh of the controls here: this is reached from the spin box, which already shows the
  // value.
  if (TSCameraSetBackMixingParam) TSCameraSetBackMixingParam->SetBackColorDriftVal(Value);
}

std::int32_t TTSCameraBackMixingParamForm::GetCameraColor(QPoint Point) const {
  // Without a preview object the result is 0xFF0000, the same value BackColor starts with.
  return TSCameraSetBackMixingParam ? TSCameraSetBackMixingParam->GetCameraColor(Point) : 0xFF0000;
}

void TTSCameraBackMixingParamForm::ShowBackMixingImage(const QImage& Mixed) {
  // Frames arriving while the window is hidden are dropped, and MixingBMP keeps the last one
  // shown.
  if (!isVisible()) return;
  MixingBMP = Mixed;
  ImgMixing->setPixmap(QPixmap::fromImage(Mixed));
}

void TTSCameraBackMixingParamForm::ShowLive() {
  if (!TSCameraSetBackMixingParam) return;
  const QImage live = TSCameraSetBackMixingParam->CameraPicture();
  // A null frame leaves the previous picture on screen.
  if (!live.isNull()) CameraCon->setPixmap(QPixmap::fromImage(live));
}

void TTSCameraBackMixingParamForm::ChooseColor() {
  const QColor chosen =
      QColorDialog::getColor(TColorRef::ToQColor(BackColor), this, QStringLiteral("抠图背景色"));
  // An invalid colour means the dialog was cancelled, so the key colour stays.
  if (chosen.isValid()) SetBackColor(TColorRef::FromQColor(chosen));
}

void TTSCameraBackMixingParamForm::ArmPicking(bool On) {
  // Arming lasts for one left click on the camera picture; eventFilter disarms it after the pick,
  // and pressing the button again while armed just arms it again.
  IfGettingBackColor = On;
  btnfGettingBackColor->setStyleSheet(On ? QStringLiteral("background-color: yellow;") : QString());
  CameraCon->setCursor(On ? Qt::CrossCursor : Qt::ArrowCursor);
}

bool TTSCameraBackMixingParamForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == CameraCon && Event->type() == QEvent::MouseButtonPress && IfGettingBackColor &&
      static_cast<QMouseEvent*>(Event)->button() == Qt::LeftButton) {
    // Example: a click at (10, 10) in the label with a content rectangle starting at (1, 1) asks
    // the preview for the colour at (9, 9).
    const QPoint at = static_cast<QMouseEvent*>(Event)->position().toPoint();
    // The label's frame is one pixel wide; the picture starts inside it.
    SetBackColor(GetCameraColor(at - CameraCon->contentsRect().topLeft()));
    ArmPicking(false);
    // The click is consumed so the label itself does not handle it.
    return true;
  }
  return QDialog::eventFilter(Watched, Event);
}

void TTSCameraBackMixingParamForm::ShowHelp() {
  // The help is read beside what was set: the window stays open with the
  // colour and tolerance the user has chosen so far.
  TMixingParamHelpForm help(this);
  // exec runs a nested event loop, so the live timer and the posted preview results keep updating
  // the window behind the help.
  help.exec();
}
