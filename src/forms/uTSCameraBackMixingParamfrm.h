#pragma once

#include <QDialog>
#include <QImage>
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/camera/uCameraDevice.h"

class QLabel;
class QPushButton;
class QSpinBox;
class QTimer;
class TTSCameraSetBackMixingParam;

// "设置抠图参数": the live camera picture beside the keyed result, while the
// user sets the key colour (by hand, or picked from the picture) and the
// tolerance. "帮助" explains both and keeps what was set.
class TTSCameraBackMixingParamForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int csLiveMs = 40;

  // Devices: the list the index refers to (the system's when not given).
  explicit TTSCameraBackMixingParamForm(QWidget* parent = nullptr,
                                        std::vector<TCameraDevice> Devices = {},
                                        bool UseSystemList = true);
  ~TTSCameraBackMixingParamForm() override;

  // Builds the live preview of the device at CameraDeviceIndex; false (and
  // the window is not to be shown) when there is no such device.
  bool Init(int CameraDeviceIndex, std::int32_t aBackColor, std::int32_t aBackColorDriftVal);

  std::int32_t BackColor = 0xFF0000;
  std::int32_t BackColorDriftVal = 80;
  bool IfGettingBackColor = false;

  void SetBackColor(std::int32_t Value);
  void SetBackColorDriftVal(std::int32_t Value);
  // Shows BackColor and BackColorDriftVal in the controls.
  void ShowBackMixingParam();
  // The colour of the live picture at a point of CameraCon.
  std::int32_t GetCameraColor(QPoint Point) const;

  QLabel* CameraCon = nullptr;
  QLabel* ImgMixing = nullptr;
  QPushButton* btnColor = nullptr;
  QPushButton* btnfGettingBackColor = nullptr;
  QSpinBox* seBackColorDrift = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* RzButton1 = nullptr;  // "帮助"
  // The keyed picture shown last (tests look at it).
  QImage MixingBMP;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ShowBackMixingImage(const QImage& Mixed);
  void ShowLive();
  void ChooseColor();
  void ArmPicking(bool On);
  void ShowHelp();

  std::vector<TCameraDevice> FDevices;
  std::unique_ptr<TTSCameraSetBackMixingParam> TSCameraSetBackMixingParam;
  QTimer* FLiveTimer = nullptr;
  bool FShowing = false;  // the controls are being set from the fields
};
