#pragma once

#include <QDialog>

#include "business/webservice/uTVPlaySetting.h"
#include "forms/uFormWorker.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class TSystemParameter;
class TWebService;

// "录制视频": before every recording, record only or record and publish the
// show live to the service's site. "确定" registers the chosen mode's
// addresses and playing state with the service; the window closes with OK
// once the mode is registered (or the user chose to record although the
// service did not take the addresses).
class TTVPlaySettingForm : public QDialog {
  Q_OBJECT
 public:
  TTVPlaySettingForm(TWebService& aWebService, TSystemParameter& aParameters,
                     QWidget* parent = nullptr);

  bool IsBusy() const { return FWorker.Busy(); }
  bool IsPublishing() const;
  // Also pushed to the streaming server of the options.
  bool IsPushing() const;
  // The service said the account is in use elsewhere; the window closed
  // without registering anything.
  bool IsRepeatLoginSeen() const { return FRepeatLogin; }
  // The service site's host name, shown while publishing.
  QString HostName() const;
  // "详细视频参数": the options window on its video page.
  void SetDetailHandler(std::function<void()> Handler) { FDetailHandler = std::move(Handler); }

  QRadioButton* rbRecord = nullptr;
  QRadioButton* rbPublish = nullptr;
  QRadioButton* rbPush = nullptr;
  QLabel* lblCategory = nullptr;
  QComboBox* cbCategory = nullptr;
  QLabel* lblSummary = nullptr;
  QLineEdit* edtSummary = nullptr;
  QLabel* lblHint = nullptr;
  QPushButton* btnDetail = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  void modeChanged();
  void ok();
  void registered(bool Publish, const TTVPlaySetting::TOutcome& Outcome);
  void setBusy(bool Busy);

  TWebService& FWebService;
  TSystemParameter& FParameters;
  std::function<void()> FDetailHandler;
  bool FRepeatLogin = false;
  QString FPushKey;
  TFormWorker FWorker{this};
};
