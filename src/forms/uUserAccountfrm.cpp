/*
 * Shows the logged-in account as the web service reports it and lets only the channel name be
 * changed. Every slow service call goes through runOnWorker. It runs Work on a std::thread, which
 * leaves its result in a shared_ptr, and then queues Done to the application's thread, skipping it
 * if the window is gone. The constructor starts the account read with OK disabled. ok either
 * accepts at once or saves the new name first and accepts only when the service agrees. The
 * destructor joins the last thread.
 */
#include "forms/uUserAccountfrm.h"

#include <QApplication>
#include <QDesktopServices>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "business/webservice/uWebService.h"

namespace {
// Fields built here only display service values; each gets an object name so it can be found by
// name.
QLineEdit* readOnly(QWidget* Parent, const char* Name) {
  auto* edit = new QLineEdit(Parent);
  edit->setObjectName(QLatin1String(Name));
  edit->setReadOnly(true);
  return edit;
}
}  // namespace

TUserAccountForm::TUserAccountForm(TWebService& aWebService, const QString& aWebAddress,
                                   QWidget* parent)
    : QDialog(parent), FWebService(aWebService) {
  setWindowTitle(QStringLiteral("Cadmyra 帐户"));
  setObjectName(QStringLiteral("UserAccountForm"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  edtUserID = readOnly(this, "edtUserID");
  // The ID and the channel address are read synchronously here; only the account details go to the
  // worker.
  edtUserID->setText(FWebService.VWebservice().UserID());
  edtUserName = new QLineEdit(this);
  edtUserName->setObjectName(QStringLiteral("edtUserName"));
  edtUserName->setMaxLength(100);
  edtAccessCount = readOnly(this, "edtAccessCount");
  edtFavoriteCount = readOnly(this, "edtFavoriteCount");
  edtCommentCount = readOnly(this, "edtCommentCount");
  edtEmail = readOnly(this, "edtEmail");
  edtChannelPage = readOnly(this, "edtChannelPage");
  edtChannelPage->setText(FWebService.VWebservice().GetChannelAddress(aWebAddress));
  auto* page = new QHBoxLayout;
  auto* browse = new QPushButton(QStringLiteral("浏览"), this);
  browse->setObjectName(QStringLiteral("btnBrowse"));
  page->addWidget(edtChannelPage);
  page->addWidget(browse);
  form->addRow(QStringLiteral("频道号码："), edtUserID);
  form->addRow(QStringLiteral("频道名称："), edtUserName);
  form->addRow(QStringLiteral("访问次数："), edtAccessCount);
  form->addRow(QStringLiteral("粉丝数："), edtFavoriteCount);
  form->addRow(QStringLiteral("评论："), edtCommentCount);
  form->addRow(QStringLiteral("邮箱："), edtEmail);
  form->addRow(QStringLiteral("频道页面："), page);
  layout->addLayout(form);
  lblHint = new QLabel(this);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setWordWrap(true);
  layout->addWidget(lblHint);
  auto* buttons = new QDialogButtonBox(this);
  btnOK = buttons->addButton(QStringLiteral("确定"), QDialogButtonBox::AcceptRole);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  QPushButton* cancel = buttons->addButton(QStringLiteral("取消"), QDialogButtonBox::RejectRole);
  cancel->setObjectName(QStringLiteral("btnCancel"));
  layout->addWidget(buttons);
  connect(btnOK, &QPushButton::clicked, this, &TUserAccountForm::ok);
  connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(browse, &QPushButton::clicked, this,
          [this] { QDesktopServices::openUrl(QUrl(edtChannelPage->text())); });
  setMinimumWidth(420);

  lblHint->setText(QStringLiteral("正在读取帐户信息..."));
  // OK stays disabled until the read returns, so a save cannot start before FShownName holds the
  // name the service gave.
  btnOK->setEnabled(false);
  auto info = std::make_shared<TServiceValue<TAccountInfo>>();
  TWebService* web = &FWebService;
  runOnWorker([web, info] { *info = web->VWebservice().GetAccountInfo(); },
              [this, info] {
                // OK is re-enabled on failure too; FShownName then stays empty, so any non-empty
                // name typed counts as a change.
                btnOK->setEnabled(true);
                if (!info->Ok) {
                  lblHint->setText(QStringLiteral("无法读取帐户信息: %1").arg(info->Error));
                  return;
                }
                lblHint->clear();
                // Kept so that ok can tell whether the user edited the name.
                FShownName = info->Value.UserName;
                edtUserName->setText(info->Value.UserName);
                edtAccessCount->setText(info->Value.AccessCount);
                edtFavoriteCount->setText(info->Value.FavoriteCount);
                edtCommentCount->setText(info->Value.CommentCount);
                edtEmail->setText(info->Value.email);
              });
}

TUserAccountForm::~TUserAccountForm() {
  // A thread that was never started is not joinable; join waits for the last Work to finish.
  if (FWorker.joinable()) FWorker.join();
}

void TUserAccountForm::runOnWorker(std::function<void()> Work, std::function<void()> Done) {
  // The previous thread must be joined first, because assigning to a std::thread that is still
  // joinable calls std::terminate.
  if (FWorker.joinable()) FWorker.join();
  QPointer<TUserAccountForm> self(this);
  FWorker = std::thread([self, Work = std::move(Work), Done = std::move(Done)] {
    Work();
    // Done is queued to qApp, so it runs on the application's thread; the QPointer check drops it
    // once the window has been destroyed.
    QMetaObject::invokeMethod(
        qApp, [self, Done] { if (self) Done(); }, Qt::QueuedConnection);
  });
}

void TUserAccountForm::ok() {
  const QString name = edtUserName->text().trimmed();
  // There is nothing to save for an empty or unchanged name: if "abc" was shown, typing " abc "
  // trims to "abc" and simply accepts.
  if (name.isEmpty() || name == FShownName) return accept();
  lblHint->setText(QStringLiteral("正在保存..."));
  // Disabled so that a second click cannot start another save while this one runs.
  btnOK->setEnabled(false);
  auto saved = std::make_shared<TServiceValue<bool>>();
  TWebService* web = &FWebService;
  runOnWorker([web, saved, name] { *saved = web->VWebservice().SetUserName(name); },
              [this, saved] {
                btnOK->setEnabled(true);
                // Ok means the call went through; Value false then means the service refused,
                // which is reported as its own message instead of an error text.
                if (saved->Ok && saved->Value) return accept();
                lblHint->setText(QStringLiteral("频道名称无法保存: %1")
                                     .arg(saved->Ok ? QStringLiteral("服务拒绝了修改")
                                                    : saved->Error));
              });
}
