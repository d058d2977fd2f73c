#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <thread>

class QCheckBox;
class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSystemParameter;
class TWebService;

// "用户登录": shown before the main window. The conversation with the
// service runs on a worker thread; the window stays responsive and says
// what it is doing. LoginSucceed tells the program body whether to go on.
class TLoginForm : public QDialog {
  Q_OBJECT
 public:
  TLoginForm(TWebService& aWebService, QWidget* parent = nullptr);
  ~TLoginForm() override;

  bool LoginSucceed = false;

  QComboBox* cbUserID = nullptr;
  QLineEdit* edtPassword = nullptr;
  QLabel* lblHint = nullptr;
  QCheckBox* chkSavePassword = nullptr;
  QCheckBox* chkAutoLogin = nullptr;
  QPushButton* btnLogin = nullptr;
  QPushButton* btnExit = nullptr;

  // "登录".
  void Login();

 protected:
  void showEvent(QShowEvent* Event) override;
  void reject() override;

 private:
  void showHint(const QString& Text);
  void finished(bool Succeed, const QString& Hint, const QString& User, const QString& Password);
  void setBusy(bool Busy);

  TWebService& FWebService;
  std::unique_ptr<TSystemParameter> FSettings;
  std::thread FWorker;
  std::atomic<bool> FRunning{false};
  bool FAutoLoginPending = false;
};
