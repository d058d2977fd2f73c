/*
 * Logs a user in on a worker thread and, on success, stores the chosen options. The constructor
 * fills the account list and checkboxes from TSystemParameter and, when passwords are remembered,
 * the saved password; showEvent may then start Login once by itself. Login checks the input,
 * disables it and runs TUserLogin::Run on FWorker, and the result comes back to the GUI thread
 * through a queued call into finished. FRunning marks a call in progress so that reject and the
 * destructor can cancel it.
 */
#include "forms/uLoginfrm.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDesktopServices>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>

#include "business/webservice/uSavePassword.h"
#include "business/webservice/uServiceEndpoints.h"
#include "business/webservice/uUserLogin.h"
#include "business/webservice/uWebService.h"
#include "common/params/uSystemParameter.h"
#include "views/dialogs/uMessageDlgForm.h"

TLoginForm::TLoginForm(TWebService& aWebService, QWidget* parent)
    : QDialog(parent), FWebService(aWebService), FSettings(std::make_unique<TSystemParameter>()) {
  setWindowTitle(QStringLiteral("用户登录"));
  setObjectName(QStringLiteral("LoginForm"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  cbUserID = new QComboBox(this);
  cbUserID->setObjectName(QStringLiteral("cbUserID"));
  cbUserID->setEditable(true);
  cbUserID->addItems(FSettings->LoginUserIDList);
  if (cbUserID->count() > 0) cbUserID->setCurrentIndex(0);
  edtPassword = new QLineEdit(this);
  edtPassword->setObjectName(QStringLiteral("edtPassword"));
  edtPassword->setEchoMode(QLineEdit::Password);
  form->addRow(QStringLiteral("用户帐号:"), cbUserID);
  form->addRow(QStringLiteral("用户密码:"), edtPassword);
  layout->addLayout(form);

  auto* options = new QHBoxLayout;
  chkSavePassword = new QCheckBox(QStringLiteral("记住密码"), this);
  chkSavePassword->setObjectName(QStringLiteral("chkSavePassword"));
  chkSavePassword->setChecked(FSettings->IfSavePassword);
  chkAutoLogin = new QCheckBox(QStringLiteral("自动登录"), this);
  chkAutoLogin->setObjectName(QStringLiteral("chkAutoLogin"));
  chkAutoLogin->setChecked(FSettings->IfAutoLogin);
  options->addWidget(chkSavePassword);
  options->addWidget(chkAutoLogin);
  options->addStretch();
  const QString base = TServiceEndpoints::BaseUrl(FSettings->WebAddress);
  auto* forgot = new QLabel(
      QStringLiteral("<a href=\"%1/InputUserAccount.aspx\">忘记密码？</a>").arg(base), this);
  forgot->setObjectName(QStringLiteral("lblForgotPassword"));
  forgot->setOpenExternalLinks(true);
  options->addWidget(forgot);
  layout->addLayout(options);

  lblHint = new QLabel(this);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setWordWrap(true);
  lblHint->hide();
  layout->addWidget(lblHint);

  auto* buttons = new QHBoxLayout;
  auto* create = new QPushButton(QStringLiteral("注册新帐户"), this);
  create->setObjectName(QStringLiteral("btnCreateUser"));
  btnLogin = new QPushButton(QStringLiteral("登录"), this);
  btnLogin->setObjectName(QStringLiteral("btnLogin"));
  btnLogin->setDefault(true);
  btnExit = new QPushButton(QStringLiteral("退出"), this);
  btnExit->setObjectName(QStringLiteral("btnExit"));
  buttons->addWidget(create);
  buttons->addStretch();
  buttons->addWidget(btnLogin);
  buttons->addWidget(btnExit);
  layout->addLayout(buttons);

  connect(create, &QPushButton::clicked, this, [base] {
    QDesktopServices::openUrl(QUrl(base + QStringLiteral("/CreateUser.aspx")));
  });
  connect(btnLogin, &QPushButton::clicked, this, &TLoginForm::Login);
  connect(edtPassword, &QLineEdit::returnPressed, this, &TLoginForm::Login);
  connect(btnExit, &QPushButton::clicked, this, &TLoginForm::reject);
  // Automatic login needs a remembered password.
  connect(chkAutoLogin, &QCheckBox::toggled, this, [this](bool on) {
    if (on) chkSavePassword->setChecked(true);
  });
  // The reverse rule: dropping the saved password also drops automatic login. The two handlers do
  // not loop, because setChecked with the current state emits no toggled.
  connect(chkSavePassword, &QCheckBox::toggled, this, [this](bool on) {
    if (!on) chkAutoLogin->setChecked(false);
  });

  if (FSettings->IfSavePassword) {
    edtPassword->setText(TSavePassword::Default().GetPassword());
    // Automatic login starts only when a non-empty password came back from the store.
    FAutoLoginPending = FSettings->IfAutoLogin && !edtPassword->text().isEmpty();
  }
  setMinimumWidth(380);
}

TLoginForm::~TLoginForm() {
  // A login still under way is ended (the calls fail soon), not waited out.
  if (FRunning) FWebService.CancelCalls();
  // The join comes after the cancel, so the worker, which holds pointers to FWebService and
  // FRunning, has ended before they are destroyed.
  if (FWorker.joinable()) FWorker.join();
}

void TLoginForm::showEvent(QShowEvent* Event) {
  QDialog::showEvent(Event);
  if (!FAutoLoginPending) return;
  FAutoLoginPending = false;
  // The flag is cleared first so a later show does not log in again; the zero timer runs Login
  // from the event loop after the show has finished.
  QTimer::singleShot(0, this, &TLoginForm::Login);
}

void TLoginForm::reject() {
  // "退出" while a login is under way: the call is ended, not waited for;
  // the program then ends.
  if (FRunning) FWebService.CancelCalls();
  LoginSucceed = false;
  QDialog::reject();
}

void TLoginForm::showHint(const QString& Text) {
  lblHint->setText(Text);
  lblHint->setVisible(!Text.isEmpty());
}

void TLoginForm::setBusy(bool Busy) {
  btnLogin->setEnabled(!Busy);
  cbUserID->setEnabled(!Busy);
  edtPassword->setEnabled(!Busy);
}

void TLoginForm::Login() {
  if (FWorker.joinable()) {
    // A joinable thread with the button disabled means a login is still running. With the button
    // enabled the thread is done and is joined here, because assigning to a joinable std::thread
    // would call std::terminate.
    if (!btnLogin->isEnabled()) return;  // one login at a time
    FWorker.join();
  }
  showHint(QString());
  const QString user = cbUserID->currentText().trimmed();
  const QString password = edtPassword->text();
  if (user.isEmpty()) return showHint(QStringLiteral("用户帐号不能为空!"));
  if (password.isEmpty()) return showHint(QStringLiteral("用户密码不能为空!"));
  showHint(QStringLiteral("正在登录网络..."));
  setBusy(true);
  const QString version = FSettings->SoftwareVer;
  // The worker captures copies and raw pointers, not this, and the reply checks self, so a dialog
  // destroyed in the meantime is never touched.
  QPointer<TLoginForm> self(this);
  TWebService* service = &FWebService;
  std::atomic<bool>* running = &FRunning;
  FRunning = true;
  FWorker = std::thread([self, service, running, user, password, version] {
    const TUserLogin::TOutcome outcome = TUserLogin::Run(*service, user, password, version);
    *running = false;
    // Queued to qApp, which lives on the GUI thread, so finished and the widget updates run there
    // rather than on the worker.
    QMetaObject::invokeMethod(
        qApp,
        [self, outcome, user, password] {
          if (self) self->finished(outcome.Succeed, outcome.Hint, user, password);
        },
        Qt::QueuedConnection);
  });
}

void TLoginForm::finished(bool Succeed, const QString& Hint, const QString& User,
                          const QString& Password) {
  setBusy(false);
  // On failure the typed password is wiped, the returned hint is shown and the dialog stays open
  // for another try.
  if (!Succeed) {
    edtPassword->clear();
    showHint(Hint);
    edtPassword->setFocus();
    return;
  }
  LoginSucceed = true;
  FSettings->IfSavePassword = chkSavePassword->isChecked();
  FSettings->IfAutoLogin = chkAutoLogin->isChecked();
  TSavePassword store = TSavePassword::Default();
  // The password store follows the checkbox at the moment of success: the password is saved when
  // the box is checked and deleted otherwise; a failed save only warns.
  if (FSettings->IfSavePassword) {
    if (!store.SavePassword(Password))
      TMessageDlgForm::OutHint(QStringLiteral("密码无法保存: %1").arg(store.Error()));
  } else {
    store.DeletePassword();
  }
  // If storing the user ID fails, Save is not attempted; either failure only warns, and the login
  // still counts and the dialog accepts.
  if (!FSettings->SaveLoginUserID(User) || !FSettings->Save())
    TMessageDlgForm::OutHint(
        QStringLiteral("设置无法保存到 Config.ini: %1").arg(FSettings->LastSaveError));
  accept();
}
