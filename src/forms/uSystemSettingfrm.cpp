/*
 * Builds a three-tab options dialog over TSystemParameter, the web service's TV address and the
 * stored passwords. The constructor creates the widgets, loads the current values, connects the
 * signals and clears FLoading only at the end, so loading never triggers the size recomputation.
 * Editing one of the four sizes rewrites the others through TComputeVideoAndDesignPanelSize, and
 * the internet address drives the derived LAN address box. accept validates in tab order and, only
 * once everything passes, writes the parameters, the push key and the login password, saves
 * Config.ini and calls DefaultSet when a size changed. The last published address is fetched
 * through FWorker, with a job and a completion callback.
 */
#include "forms/uSystemSettingfrm.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QVBoxLayout>
#include <cmath>
#include <memory>

#include "business/show/live/uMediaProfile.h"
#include "business/webservice/uSavePassword.h"
#include "business/webservice/uWebService.h"
#include "common/params/uComputeVideoAndDesignPanelSize.h"
#include "common/params/uSystemParameter.h"
#include "platform/av/uRtmpPublisher.h"
#include "views/dialogs/uMessageDlgForm.h"

namespace {

// Object names let the boxes be found by name; ReadOnly is used for boxes that only display
// derived addresses.
QLineEdit* Edit(QWidget* Parent, const char* Name, bool ReadOnly = false) {
  auto* edit = new QLineEdit(Parent);
  edit->setObjectName(QLatin1String(Name));
  edit->setReadOnly(ReadOnly);
  return edit;
}

}  // namespace

// FProfile owns the waveform list that fills cbSound, and the combo index is used as an index into
// that list in accept.
TSystemSettingForm::TSystemSettingForm(TWebService& aWebService, TSystemParameter& aParameters,
                                       QWidget* parent)
    : QDialog(parent),
      FWebService(aWebService),
      FParameters(aParameters),
      FProfile(std::make_unique<TMediaProfile>()) {
  setWindowTitle(QStringLiteral("选项"));
  setObjectName(QStringLiteral("SystemSettingForm"));
  auto* layout = new QVBoxLayout(this);
  pcPages = new QTabWidget(this);
  pcPages->setObjectName(QStringLiteral("pcPages"));
  layout->addWidget(pcPages);

  // 常规
  auto* general = new QWidget(pcPages);
  auto* generalLayout = new QVBoxLayout(general);
  chkSavePassword = new QCheckBox(QStringLiteral("记住密码"), general);
  chkSavePassword->setObjectName(QStringLiteral("chkSavePassword"));
  chkAutoLogin = new QCheckBox(QStringLiteral("自动登录"), general);
  chkAutoLogin->setObjectName(QStringLiteral("chkAutoLogin"));
  generalLayout->addWidget(chkSavePassword);
  generalLayout->addWidget(chkAutoLogin);
  generalLayout->addStretch();
  pcPages->addTab(general, QStringLiteral("常规"));

  // 视频设置
  auto* video = new QWidget(pcPages);
  auto* videoForm = new QFormLayout(video);
  edtVideoWidth = Edit(video, "edtVideoWidth");
  edtVideoHeight = Edit(video, "edtVideoHeight");
  edtDesignWidth = Edit(video, "edtDesignWidth");
  edtDesignHeight = Edit(video, "edtDesignHeight");
  edtBitRate = Edit(video, "edtBitRate");
  cbSound = new QComboBox(video);
  cbSound->setObjectName(QStringLiteral("cbSound"));
  seMaxUsers = new QSpinBox(video);
  seMaxUsers->setObjectName(QStringLiteral("seMaxUsers"));
  seMaxUsers->setRange(1, 1000);
  auto* fileRow = new QHBoxLayout;
  edtVideoFile = Edit(video, "edtVideoFile");
  btnVideoFile = new QPushButton(QStringLiteral("..."), video);
  btnVideoFile->setObjectName(QStringLiteral("btnVideoFile"));
  fileRow->addWidget(edtVideoFile, 1);
  fileRow->addWidget(btnVideoFile);
  edtChannelPage = Edit(video, "edtChannelPage", true);
  videoForm->addRow(QStringLiteral("视频宽"), edtVideoWidth);
  videoForm->addRow(QStringLiteral("视频高"), edtVideoHeight);
  videoForm->addRow(QStringLiteral("设计面板宽"), edtDesignWidth);
  videoForm->addRow(QStringLiteral("设计面板高"), edtDesignHeight);
  videoForm->addRow(QStringLiteral("视频波特率(Kbps)"), edtBitRate);
  videoForm->addRow(QStringLiteral("音频参数"), cbSound);
  videoForm->addRow(QStringLiteral("本机最大连接用户数"), seMaxUsers);
  videoForm->addRow(QStringLiteral("视频路径"), fileRow);
  videoForm->addRow(QStringLiteral("频道页面"), edtChannelPage);
  pcPages->addTab(video, QStringLiteral("视频设置"));

  // 视频地址
  auto* address = new QWidget(pcPages);
  auto* addressLayout = new QVBoxLayout(address);
  auto* local = new QGroupBox(QStringLiteral("不向网站发布直播节目"), address);
  auto* localForm = new QFormLayout(local);
  edtLocalAddress = Edit(local, "edtLocalAddress", true);
  chkFixLocalPort = new QCheckBox(QStringLiteral("固定端口号"), local);
  chkFixLocalPort->setObjectName(QStringLiteral("chkFixLocalPort"));
  localForm->addRow(QStringLiteral("局域网地址"), edtLocalAddress);
  localForm->addRow(QString(), chkFixLocalPort);
  auto* online = new QGroupBox(QStringLiteral("向网站发布直播节目,以提供互联网用户查询访问"), address);
  auto* onlineForm = new QFormLayout(online);
  edtInternetAddress = Edit(online, "edtInternetAddress");
  chkFixOnlinePort = new QCheckBox(QStringLiteral("固定端口号"), online);
  chkFixOnlinePort->setObjectName(QStringLiteral("chkFixOnlinePort"));
  edtOnlineLanAddress = Edit(online, "edtOnlineLanAddress", true);
  auto* addressButtons = new QHBoxLayout;
  btnLastAddress = new QPushButton(QStringLiteral("上次发布的视频地址"), online);
  btnLastAddress->setObjectName(QStringLiteral("btnLastAddress"));
  btnDefaultAddress = new QPushButton(QStringLiteral("本机视频地址"), online);
  btnDefaultAddress->setObjectName(QStringLiteral("btnDefaultAddress"));
  addressButtons->addWidget(btnLastAddress);
  addressButtons->addWidget(btnDefaultAddress);
  addressButtons->addStretch();
  onlineForm->addRow(QStringLiteral("互联网地址"), edtInternetAddress);
  onlineForm->addRow(QString(), addressButtons);
  onlineForm->addRow(QString(), chkFixOnlinePort);
  onlineForm->addRow(QStringLiteral("局域网地址"), edtOnlineLanAddress);
  auto* push = new QGroupBox(QStringLiteral("推流到服务器 (观众多时, 由流媒体服务器转发)"), address);
  auto* pushForm = new QFormLayout(push);
  edtPushServer = Edit(push, "edtPushServer");
  edtPushServer->setPlaceholderText(QStringLiteral("rtmp://服务器[:端口]/应用"));
  edtPushKey = Edit(push, "edtPushKey");
  // The key lets anyone broadcast on the channel: never shown.
  edtPushKey->setEchoMode(QLineEdit::Password);
  pushForm->addRow(QStringLiteral("推流服务器"), edtPushServer);
  pushForm->addRow(QStringLiteral("串流密钥"), edtPushKey);
  addressLayout->addWidget(local);
  addressLayout->addWidget(online);
  addressLayout->addWidget(push);
  addressLayout->addStretch();
  pcPages->addTab(address, QStringLiteral("视频地址"));

  auto* buttons = new QHBoxLayout;
  btnDefaults = new QPushButton(QStringLiteral("缺省设置"), this);
  btnDefaults->setObjectName(QStringLiteral("btnDefaults"));
  btnOK = new QPushButton(QStringLiteral("确定"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnDefaults);
  buttons->addStretch();
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  setMinimumWidth(520);

  // The values.
  const TTVAddress& tv = FWebService.TVService().TVAddress();
  chkSavePassword->setChecked(FParameters.IfSavePassword);
  chkAutoLogin->setChecked(FParameters.IfAutoLogin);
  edtVideoWidth->setText(QString::number(FParameters.VideoWidth));
  edtVideoHeight->setText(QString::number(FParameters.VideoHeight));
  edtDesignWidth->setText(QString::number(FParameters.DesignPanelWidth));
  edtDesignHeight->setText(QString::number(FParameters.DesignPanelHeight));
  // The setting is kept in bits per second but shown in kbps, rounded half away from zero: 220000
  // shows 220, 220500 shows 221.
  edtBitRate->setText(QString::number(std::lround(FParameters.VideoBitRate / 1000.0)));
  // The combo keeps WaveformatList order, one entry per item.
  for (const TWaveformatItem& item : FProfile->WaveformatList) cbSound->addItem(item.GetCaption());
  selectSound(FParameters.SoundSamplesPerSec, FParameters.SoundChannels,
              FParameters.SoundAvgBytesPerSecc, FParameters.SoundBitsPerSample);
  seMaxUsers->setValue(FParameters.MaxUsers);
  edtVideoFile->setText(FParameters.VideoFile);
  // Derived from WebAddress and read-only; accept never saves it.
  edtChannelPage->setText(FWebService.VWebservice().GetChannelAddress(FParameters.WebAddress));
  edtLocalAddress->setText(tv.LanAddress(tv.LocalPlayComm()));
  chkFixLocalPort->setChecked(FParameters.IsActiveLocalPlayComm);
  // An empty ChangedHostAddress means the default address is in use.
  edtInternetAddress->setText(FParameters.ChangedHostAddress.isEmpty()
                                  ? tv.DefaultInternetAddress()
                                  : FParameters.ChangedHostAddress);
  chkFixOnlinePort->setChecked(FParameters.IsActiveOnlinePlayComm);
  edtPushServer->setText(FParameters.PushServer);
  // The push key comes from its own password store, not from Config.ini.
  edtPushKey->setText(TSavePassword::PushKey().GetPassword());
  // Fills the LAN address for the loaded internet address, since setText does not emit textEdited.
  internetAddressEdited();

  // The lambda passes the edited box so sizeLeft knows which of the four sizes to keep.
  for (QLineEdit* box : {edtVideoWidth, edtVideoHeight, edtDesignWidth, edtDesignHeight})
    connect(box, &QLineEdit::editingFinished, this, [this, box] { sizeLeft(box); });
  // textEdited fires only for typing, so every programmatic setText of this box is followed by an
  // explicit internetAddressEdited call.
  connect(edtInternetAddress, &QLineEdit::textEdited, this,
          &TSystemSettingForm::internetAddressEdited);
  connect(btnLastAddress, &QPushButton::clicked, this, &TSystemSettingForm::lastAddress);
  connect(btnDefaultAddress, &QPushButton::clicked, this, [this] {
    edtInternetAddress->setText(FWebService.TVService().TVAddress().DefaultInternetAddress());
    internetAddressEdited();
  });
  connect(btnVideoFile, &QPushButton::clicked, this, [this] {
    // Starts in the folder of the current file; cancelling returns an empty name, which is
    // ignored, as is a name that does not exist.
    const QString chosen = QFileDialog::getOpenFileName(
        this, QStringLiteral("打开"), QFileInfo(edtVideoFile->text()).absolutePath(),
        QStringLiteral("视频文件(*.wmv)"));
    if (!chosen.isEmpty() && QFileInfo::exists(chosen)) edtVideoFile->setText(chosen);
  });
  connect(btnDefaults, &QPushButton::clicked, this, &TSystemSettingForm::defaults);
  connect(btnOK, &QPushButton::clicked, this, &TSystemSettingForm::accept);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  // Cleared last so the size handlers stay inactive during the whole setup.
  FLoading = false;
}

TSystemSettingForm::~TSystemSettingForm() = default;

void TSystemSettingForm::SetPage(int Page) { pcPages->setCurrentIndex(Page); }

void TSystemSettingForm::selectSound(int SamplesPerSec, int Channels, int AvgBytesPerSecc,
                                     int BitsPerSample) {
  // Falls back to 32000 Hz, 1 channel, 2500 bytes/s, 16 bits; if that format is missing too the
  // index is -1 and the combo shows no selection.
  int index = FProfile->GetWaveformatIndex(SamplesPerSec, Channels, AvgBytesPerSecc, BitsPerSample);
  if (index < 0) index = FProfile->GetWaveformatIndex(32000, 1, 2500, 16);
  cbSound->setCurrentIndex(index);
}

void TSystemSettingForm::sizeLeft(QLineEdit* Box) {
  // FComputing is raised while this method and defaults rewrite the boxes, guarding against
  // re-entry.
  if (FLoading || FComputing) return;
  bool ok[4] = {};
  const int vw = edtVideoWidth->text().toInt(&ok[0]);
  const int vh = edtVideoHeight->text().toInt(&ok[1]);
  const int dw = edtDesignWidth->text().toInt(&ok[2]);
  const int dh = edtDesignHeight->text().toInt(&ok[3]);
  // Sizes that are no numbers yet are left to "确定" to point out.
  if (!ok[0] || !ok[1] || !ok[2] || !ok[3] || vw <= 0 || vh <= 0) return;
  using T = TComputeVideoAndDesignPanelSizeType;
  // The edited box selects the compute type, and the result rewrites all four boxes, including the
  // one just edited.
  const T type = Box == edtVideoWidth    ? T::VideoWidthType
                 : Box == edtVideoHeight ? T::VideoHeightType
                 : Box == edtDesignWidth ? T::DesignPanelWidthType
                                         : T::DesignPanelHeightType;
  FComputing = true;
  TComputeVideoAndDesignPanelSize sizes;
  sizes.Compute(vw, vh, dw, dh, type);
  edtVideoWidth->setText(QString::number(sizes.VideoWidth));
  edtVideoHeight->setText(QString::number(sizes.VideoHeight));
  edtDesignWidth->setText(QString::number(sizes.DesignPanelWidth));
  edtDesignHeight->setText(QString::number(sizes.DesignPanelHeight));
  FComputing = false;
}

void TSystemSettingForm::internetAddressEdited() {
  const TTVAddress& tv = FWebService.TVService().TVAddress();
  // The LAN address uses the port taken from the internet address text, so it follows every edit.
  edtOnlineLanAddress->setText(tv.LanAddress(TTVAddress::PortOf(edtInternetAddress->text())));
}

void TSystemSettingForm::lastAddress() {
  // Disabled while the request runs so only one is pending; the completion re-enables it whatever
  // the outcome.
  btnLastAddress->setEnabled(false);
  // The job and the completion share the result through this pointer; the job captures the
  // service, not the form.
  auto last = std::make_shared<TServiceValue<QString>>();
  TWebService* web = &FWebService;
  FWorker.Run([web, last] { *last = web->TVService().GetOnlineTVAddressString(); },
              [this, last] {
                btnLastAddress->setEnabled(true);
                // A failed request shows the error; a blank answer leaves the address as it was.
                if (!last->Ok) {
                  TMessageDlgForm::OutHint(QStringLiteral("网络连接错误!") + last->Error);
                  return;
                }
                if (last->Value.trimmed().isEmpty()) return;
                edtInternetAddress->setText(last->Value.trimmed());
                internetAddressEdited();
              });
}

void TSystemSettingForm::defaults() {
  // Resets only the size, bitrate, sound, user-count and login boxes; addresses, video file and
  // push settings are untouched. FComputing keeps the size recomputation from running.
  FComputing = true;
  edtVideoWidth->setText(QStringLiteral("480"));
  edtVideoHeight->setText(QStringLiteral("400"));
  edtDesignWidth->setText(QStringLiteral("576"));
  edtDesignHeight->setText(QStringLiteral("480"));
  edtBitRate->setText(QStringLiteral("220"));
  selectSound(32000, 1, 2500, 16);
  seMaxUsers->setValue(20);
  chkSavePassword->setChecked(false);
  chkAutoLogin->setChecked(false);
  FComputing = false;
}

// Each failed check switches to the offending tab, focuses the box, shows a hint and returns
// without closing.
void TSystemSettingForm::accept() {
  const struct {
    QLineEdit* Box;
    const char* Message;
  } numbers[] = {{edtVideoWidth, "视频宽:只能输入数字"},
                 {edtVideoHeight, "视频高:只能输入数字"},
                 {edtDesignWidth, "设计面板宽:只能输入数字"},
                 {edtDesignHeight, "视频面板高:只能输入数字"},
                 {edtBitRate, "视频比特率:只能输入数字"}};
  // values follows numbers: video width, video height, design width, design height, bitrate in
  // kbps.
  int values[5] = {};
  for (int i = 0; i < 5; ++i) {
    bool ok = false;
    // Text is trimmed before parsing, so " 480 " passes while "480px" fails.
    values[i] = numbers[i].Box->text().trimmed().toInt(&ok);
    if (!ok) {
      pcPages->setCurrentIndex(1);
      numbers[i].Box->setFocus();
      TMessageDlgForm::OutHint(QString::fromUtf8(numbers[i].Message));
      return;
    }
  }
  const QString internet = edtInternetAddress->text().trimmed();
  if (internet.isEmpty()) {
    pcPages->setCurrentIndex(2);
    edtInternetAddress->setFocus();
    TMessageDlgForm::OutHint(QStringLiteral("发布的在线视频地址不能为空!"));
    return;
  }
  const int port = TTVAddress::PortOf(internet);
  // A missing or unparsable port has to come out at 0 or below to be refused here; anything above
  // 65535 is refused as well.
  if (port <= 0 || port > 65535) {
    pcPages->setCurrentIndex(2);
    edtInternetAddress->setFocus();
    TMessageDlgForm::OutHint(QStringLiteral("视频地址端口号设置错误!"));
    return;
  }
  const QString pushServer = edtPushServer->text().trimmed();
  const QString pushKey = edtPushKey->text().trimmed();
  // Push settings are both-or-neither: both empty means no push; a key is required once a server
  // is given, and the joined "server/key" URL must draw an empty refusal from UrlRefusal.
  if (!pushServer.isEmpty() || !pushKey.isEmpty()) {
    const QString why = pushKey.isEmpty() ? QStringLiteral("请输入串流密钥!")
                                          : TRtmpPublisher::UrlRefusal(pushServer + u'/' + pushKey);
    if (!why.isEmpty()) {
      pcPages->setCurrentIndex(2);
      (pushKey.isEmpty() ? edtPushKey : edtPushServer)->setFocus();
      TMessageDlgForm::OutHint(why);
      return;
    }
  }
  // Compared before FParameters is overwritten, so it reflects what was loaded.
  const bool sizeChanged = values[0] != FParameters.VideoWidth ||
                           values[1] != FParameters.VideoHeight ||
                           values[2] != FParameters.DesignPanelWidth ||
                           values[3] != FParameters.DesignPanelHeight;
  FParameters.IfSavePassword = chkSavePassword->isChecked();
  FParameters.IfAutoLogin = chkAutoLogin->isChecked();
  TTVAddress& tv = FWebService.TVService().TVAddress();
  // The port is set on the TV address before the default address is compared and before
  // OnlinePlayComm is read back below.
  tv.SetOnlinePlayComm(port);
  // The default address is remembered as no address of the user's own.
  FParameters.ChangedHostAddress = internet == tv.DefaultInternetAddress() ? QString() : internet;
  FParameters.VideoWidth = values[0];
  FParameters.VideoHeight = values[1];
  FParameters.DesignPanelWidth = values[2];
  FParameters.DesignPanelHeight = values[3];
  // kbps back to bits per second: 220 becomes 220000.
  FParameters.VideoBitRate = values[4] * 1000;
  // Without a valid selection the sound parameters keep their previous values.
  if (cbSound->currentIndex() >= 0 &&
      cbSound->currentIndex() < int(FProfile->WaveformatList.size())) {
    const TWaveformatItem& sound = FProfile->WaveformatList[std::size_t(cbSound->currentIndex())];
    FParameters.SoundSamplesPerSec = int(sound.SamplesPerSec);
    FParameters.SoundChannels = sound.Channels;
    FParameters.SoundAvgBytesPerSecc = int(sound.AvgBytesPerSecc);
    FParameters.SoundBitsPerSample = sound.BitsPerSample;
  }
  FParameters.MaxUsers = seMaxUsers->value();
  FParameters.VideoFile = edtVideoFile->text();
  FParameters.IsActiveLocalPlayComm = chkFixLocalPort->isChecked();
  // The local port is not editable here; it is copied from the TV address as it stands.
  FParameters.LocalPlayComm = tv.LocalPlayComm();
  FParameters.IsActiveOnlinePlayComm = chkFixOnlinePort->isChecked();
  FParameters.OnlinePlayComm = tv.OnlinePlayComm();
  FParameters.PushServer = pushServer;
  TSavePassword keyStore = TSavePassword::PushKey();
  // An empty key deletes the stored one; a failed save is reported but does not stop the rest.
  if (pushKey.isEmpty())
    keyStore.DeletePassword();
  else if (!keyStore.SavePassword(pushKey))
    TMessageDlgForm::OutHint(QStringLiteral("串流密钥无法保存: %1").arg(keyStore.Error()));
  // A failed save is reported, yet the dialog still closes.
  if (!FParameters.Save())
    TMessageDlgForm::OutHint(
        QStringLiteral("设置无法保存到 Config.ini: %1").arg(FParameters.LastSaveError));
  TSavePassword store = TSavePassword::Default();
  // The web service's current password is stored only while "记住密码" is checked, otherwise any
  // stored one is deleted.
  if (FParameters.IfSavePassword) {
    if (!store.SavePassword(FWebService.VWebservice().Password()))
      TMessageDlgForm::OutHint(QStringLiteral("密码无法保存: %1").arg(store.Error()));
  } else {
    store.DeletePassword();
  }
  // Runs after Save, and only when one of the four sizes differs from the loaded value.
  if (sizeChanged) FParameters.DefaultSet();
  QDialog::accept();
}
