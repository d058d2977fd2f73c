#pragma once

#include <QDialog>
#include <QPointer>
#include <memory>
#include <vector>

#include "platform/camera/uCameraDevice.h"

class QLabel;
class QListWidget;
class QPushButton;
class QTimer;
class TCameraHub;

// "请选摄像头": the system's video inputs, one line each ("[0]   name"), with
// a live preview of the one clicked. The list is the same one a camera media
// binds by position, so the chosen line is the bound camera.
class TSelectCameraDeviceForm : public QDialog {
  Q_OBJECT
 public:
  static constexpr int csPreviewMs = 40;

  // Devices: the list to offer (the system's when not given).
  explicit TSelectCameraDeviceForm(QWidget* parent = nullptr,
                                   std::vector<TCameraDevice> Devices = {},
                                   bool UseSystemList = true);
  ~TSelectCameraDeviceForm() override;

  // Selects item aDeviceIndex when it exists, without starting a preview;
  // it is also the choice kept when "确定" finds nothing selected.
  void SetCurrentDeviceIndex(int aDeviceIndex);
  // The chosen position after "确定" (the previous choice when nothing was
  // selected; -1 when there was none).
  int DeviceIndex() const { return FDeviceIndex; }
  // Shows the live picture of the device at Index.
  void Preview(int Index);

  // For a new camera media: no device says so and gives -1; one device
  // needs no question; several open this window. -1 when cancelled.
  static int ChooseForNewMedia(QWidget* parent = nullptr);

  QListWidget* lstDevice = nullptr;
  QLabel* pnlPreview = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  void ShowPreviewFrame();
  void Choose();

  std::vector<TCameraDevice> FDevices;
  std::shared_ptr<TCameraHub> FPreviewHub;
  bool FPreviewFailureTold = false;
  QTimer* FPreviewTimer = nullptr;
  int FDeviceIndex = -1;
};
