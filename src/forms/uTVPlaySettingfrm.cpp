/*
 * Before a recording, offers three modes: record only, record and publish live on the service's
 * site, or record and push to the streaming server from the options. Every service call goes
 * through FWorker: the constructor loads the channel categories, modeChanged checks whether the
 * online play port can be reached, and ok registers the choice. setBusy disables the controls
 * while each call runs. registered then reads the outcome and either keeps the window open,
 * rejects it, or writes the mode, addresses, category and summary into the shared parameters and
 * accepts. The push option is enabled only when both a push server and a stored push key exist.
 */
#include "forms/uTVPlaySettingfrm.h"

#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QUrl>
#include <QVBoxLayout>
#include <memory>

#include "business/webservice/uSavePassword.h"
#include "business/webservice/uServiceEndpoints.h"
#include "business/webservice/uTVPlaySetting.h"
#include "business/webservice/uWebService.h"
#include "common/params/uSystemParameter.h"
#include "views/dialogs/uMessageDlgForm.h"

TTVPlaySettingForm::TTVPlaySettingForm(TWebService& aWebService, TSystemParameter& aParameters,
                                       QWidget* parent)
    : QDialog(parent), FWebService(aWebService), FParameters(aParameters) {
  setWindowTitle(QStringLiteral("录制视频"));
  setObjectName(QStringLiteral("TVPlaySettingForm"));
  auto* layout = new QVBoxLayout(this);
  rbRecord = new QRadioButton(QStringLiteral("录制视频"), this);
  rbRecord->setObjectName(QStringLiteral("rbRecord"));
  rbPublish = new QRadioButton(QStringLiteral("录制视频并向cadmyra网站直播"), this);
  rbPublish->setObjectName(QStringLiteral("rbPublish"));
  rbPush = new QRadioButton(QStringLiteral("录制并推流到服务器"), this);
  rbPush->setObjectName(QStringLiteral("rbPush"));
  layout->addWidget(rbRecord);
  layout->addWidget(rbPublish);
  layout->addWidget(rbPush);
  auto* grid = new QGridLayout;
  lblCategory = new QLabel(QStringLiteral("栏目分类："), this);
  cbCategory = new QComboBox(this);
  cbCategory->setObjectName(QStringLiteral("cbCategory"));
  lblSummary = new QLabel(QStringLiteral("主题："), this);
  edtSummary = new QLineEdit(this);
  edtSummary->setObjectName(QStringLiteral("edtSummary"));
  grid->addWidget(lblCategory, 0, 0);
  grid->addWidget(cbCategory, 0, 1);
  grid->addWidget(lblSummary, 1, 0);
  grid->addWidget(edtSummary, 1, 1);
  grid->setContentsMargins(24, 0, 0, 0);
  layout->addLayout(grid);
  lblHint = new QLabel(this);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setWordWrap(true);
  lblHint->setStyleSheet(QStringLiteral("color: blue"));
  layout->addWidget(lblHint);
  auto* buttons = new QHBoxLayout;
  btnDetail = new QPushButton(QStringLiteral("详细视频参数"), this);
  btnDetail->setObjectName(QStringLiteral("btnDetail"));
  btnOK = new QPushButton(QStringLiteral("确定"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnOK->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnDetail);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  setMinimumWidth(420);

  rbRecord->setChecked(true);
  edtSummary->setText(FParameters.ChannelSummary);
  // The push key is read once here; setBusy and registered use this copy.
  FPushKey = TSavePassword::PushKey().GetPassword();
  if (FParameters.PushServer.isEmpty() || FPushKey.isEmpty())
    rbPush->setToolTip(QStringLiteral("请先在 工具 → 选项 → 视频地址 中设置推流服务器和串流密钥"));
  // modeChanged reads only rbPublish, and its toggled signal fires whenever it gains or loses the
  // check, so switching between the other two options needs no handler.
  connect(rbPublish, &QRadioButton::toggled, this, &TTVPlaySettingForm::modeChanged);
  connect(btnOK, &QPushButton::clicked, this, &TTVPlaySettingForm::ok);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnDetail, &QPushButton::clicked, this, [this] {
    if (FDetailHandler) FDetailHandler();
  });
  // Runs once for the initial record-only state: disables the publish fields, clears the online
  // play flag and clears the hint.
  modeChanged();

  // OK and the mode options stay disabled while the categories load.
  setBusy(true);
  lblHint->setText(QStringLiteral("正在读取频道信息..."));
  // The shared pointer carries the result from the first function, which fills it, to the second,
  // which reads it.
  auto channel = std::make_shared<TServiceValue<TChannelInfo>>();
  TWebService* web = &FWebService;
  FWorker.Run([web, channel] { *channel = web->VWebservice().GetChannelInfo(); },
              [this, channel] {
                setBusy(false);
                if (!channel->Ok) {
                  // On failure the category list stays empty; OK is enabled again and would
                  // register category index 0.
                  lblHint->setText(QStringLiteral("无法读取频道信息: %1").arg(channel->Error));
                  return;
                }
                lblHint->clear();
                cbCategory->addItems(channel->Value.ChannelCategoryList);
                // The saved index is applied only when it falls inside the loaded list; otherwise
                // the combo stays on the first category, which Qt selects when items are added to
                // an empty combo.
                if (FParameters.ChannelCategoryIndex >= 0 &&
                    FParameters.ChannelCategoryIndex < cbCategory->count())
                  cbCategory->setCurrentIndex(FParameters.ChannelCategoryIndex);
              });
}

// Pushing counts as publishing for callers, though the registration choice marks Publish only for
// rbPublish.
bool TTVPlaySettingForm::IsPublishing() const { return rbPublish->isChecked() || IsPushing(); }

bool TTVPlaySettingForm::IsPushing() const { return rbPush->isChecked(); }

QString TTVPlaySettingForm::HostName() const {
  // The host comes from the push server URL when pushing, otherwise from the service base URL
  // built from the web address.
  if (IsPushing()) return QUrl(FParameters.PushServer).host();
  return QUrl(TServiceEndpoints::BaseUrl(FParameters.WebAddress)).host();
}

void TTVPlaySettingForm::setBusy(bool Busy) {
  btnOK->setEnabled(!Busy);
  rbRecord->setEnabled(!Busy);
  rbPublish->setEnabled(!Busy);
  // The push option stays disabled while either the push server or the key is empty, even when not
  // busy.
  rbPush->setEnabled(!Busy && !FParameters.PushServer.isEmpty() && !FPushKey.isEmpty());
}

void TTVPlaySettingForm::modeChanged() {
  const bool publish = rbPublish->isChecked();
  for (QWidget* w : std::initializer_list<QWidget*>{lblCategory, cbCategory, lblSummary, edtSummary})
    w->setEnabled(publish);
  // The online play flag follows the publish option at once, before anything is registered;
  // registered sets it again from the choice.
  FWebService.TVService().TVAddress().SetIsOnlinePlay(publish);
  if (!publish) {
    lblHint->clear();
    return;
  }
  // Whether viewers outside get in: told at once, decided at "确定".
  setBusy(true);
  lblHint->setText(QStringLiteral("正在检查能否直接发布直播节目..."));
  // Starts false, so the warning shows unless the check reports the port reachable.
  auto reachable = std::make_shared<bool>(false);
  TTVAddress* address = &FWebService.TVService().TVAddress();
  FWorker.Run(
      [address, reachable] {
        *reachable = TTVPlaySetting::CheckPort(address->HostAddress(), address->OnlinePlayComm());
      },
      [this, reachable] {
        setBusy(false);
        lblHint->setText(
            *reachable ? QString()
                       : QStringLiteral("本机不能直接发布直播节目,如果电脑通过路由上网,请参看帮助进行路由设置。"));
      });
}

void TTVPlaySettingForm::ok() {
  TTVPlaySetting::TChoice choice;
  choice.Publish = rbPublish->isChecked();
  // An empty combo reports -1, which is sent as category 0.
  choice.CategoryIndex = cbCategory->currentIndex() < 0 ? 0 : cbCategory->currentIndex();
  choice.Summary = edtSummary->text();
  choice.ChangedHostAddress = FParameters.ChangedHostAddress;
  if (choice.Publish) {
    // The summary is checked only when publishing; a non-empty reason is shown and the window
    // stays open so the subject can be edited.
    if (const QString why = TTVPlaySetting::SubjectRefusal(choice.Summary); !why.isEmpty()) {
      TMessageDlgForm::OutHint(why);
      edtSummary->setFocus();
      return;
    }
  }
  setBusy(true);
  lblHint->setText(QStringLiteral("正在登记视频地址..."));
  auto outcome = std::make_shared<TTVPlaySetting::TOutcome>();
  TWebService* web = &FWebService;
  FWorker.Run(
      [web, choice, outcome] {
        *outcome = TTVPlaySetting::Register(*web, choice, &TTVPlaySetting::CheckPort);
      },
      [this, choice, outcome] {
        setBusy(false);
        lblHint->clear();
        // Publish comes from the choice captured when OK was pressed.
        registered(choice.Publish, *outcome);
      });
}

void TTVPlaySettingForm::registered(bool Publish, const TTVPlaySetting::TOutcome& Outcome) {
  // A repeat login closes with Cancel and is recorded for IsRepeatLoginSeen; no parameter is
  // touched.
  if (Outcome.RepeatLogin) {
    FRepeatLogin = true;
    reject();
    return;
  }
  // A refusal keeps the window open with the reason in the hint.
  if (!Outcome.Refusal.isEmpty()) {
    lblHint->setText(Outcome.Refusal);
    return;
  }
  // An address error asks whether to record anyway; No keeps the window open, and Yes goes on to
  // store the settings as if registration had succeeded.
  if (!Outcome.AddressError.isEmpty() &&
      !TMessageDlgForm::AskYesNo(
          QStringLiteral("提示"),
          QStringLiteral("网络连接错误!向网站登记视频地址失败(%1),观众可能无法找到这次直播。"
                         "是否仍然开始录制视频?")
              .arg(Outcome.AddressError)))
    return;
  FParameters.OnlinePlayAdress = Outcome.OnlinePlayAdress;
  // The active push URL is server, slash, key when pushing and empty otherwise, so an earlier push
  // target does not carry over.
  FParameters.ActivePushUrl =
      IsPushing() ? FParameters.PushServer + u'/' + FPushKey : QString();
  FWebService.TVService().TVAddress().SetIsOnlinePlay(Publish);
  // With no category selected, the previously saved index is kept.
  FParameters.ChannelCategoryIndex = cbCategory->currentIndex() < 0 ? FParameters.ChannelCategoryIndex
                                                                    : cbCategory->currentIndex();
  FParameters.ChannelSummary = edtSummary->text();
  accept();
}
