/*
 * Declares the options dialog with its widgets public, holding references to the web service and
 * the parameters, which must outlive it. accept is overridden so "确定" validates and saves before
 * closing. FWorker carries the last-address request.
 */
#pragma once

#include <QDialog>

#include "forms/uFormWorker.h"

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTabWidget;
class TMediaProfile;
class TSystemParameter;
class TWebService;

// "选项": the login options, the video and sound of recordings and the
// address live shows are published under. "确定" checks the entries, keeps
// them in the settings and saves Config.ini.
class TSystemSettingForm : public QDialog {
  Q_OBJECT
 public:
  TSystemSettingForm(TWebService& aWebService, TSystemParameter& aParameters,
                     QWidget* parent = nullptr);
  // Declared out of line because FProfile's type is only forward-declared here, and unique_ptr
  // needs it complete where it is destroyed.
  ~TSystemSettingForm() override;

  // 0 "常规", 1 "视频设置", 2 "视频地址".
  void SetPage(int Page);
  // True while the last-address request has not completed.
  bool IsBusy() const { return FWorker.Busy(); }

  QTabWidget* pcPages = nullptr;
  QCheckBox* chkSavePassword = nullptr;
  QCheckBox* chkAutoLogin = nullptr;
  QLineEdit* edtVideoWidth = nullptr;
  QLineEdit* edtVideoHeight = nullptr;
  QLineEdit* edtDesignWidth = nullptr;
  QLineEdit* edtDesignHeight = nullptr;
  QLineEdit* edtBitRate = nullptr;
  QComboBox* cbSound = nullptr;
  QSpinBox* seMaxUsers = nullptr;
  QLineEdit* edtVideoFile = nullptr;
  QPushButton* btnVideoFile = nullptr;
  QLineEdit* edtChannelPage = nullptr;
  QLineEdit* edtLocalAddress = nullptr;
  QCheckBox* chkFixLocalPort = nullptr;
  QLineEdit* edtInternetAddress = nullptr;
  QCheckBox* chkFixOnlinePort = nullptr;
  QLineEdit* edtOnlineLanAddress = nullptr;
  QPushButton* btnLastAddress = nullptr;
  QPushButton* btnDefaultAddress = nullptr;
  QLineEdit* edtPushServer = nullptr;
  QLineEdit* edtPushKey = nullptr;
  QPushButton* btnDefaults = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  void accept() override;

 private:
  void sizeLeft(QLineEdit* Box);
  void internetAddressEdited();
  void lastAddress();
  void defaults();
  void selectSound(int SamplesPerSec, int Channels, int AvgBytesPerSecc, int BitsPerSample);

  TWebService& FWebService;
  TSystemParameter& FParameters;
  std::unique_ptr<TMediaProfile> FProfile;
  // True until the constructor finishes, so the size handlers ignore loading.
  bool FLoading = true;
  // Raised while the four size boxes are being rewritten.
  bool FComputing = false;
  TFormWorker FWorker{this};
};
