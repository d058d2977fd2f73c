/*
 * The command-line commands login, upload and ads. Each reads the password from a file's or
 * standard input's first line, logs in through TUserLogin::Run, talks to the service, and prints
 * progress to Out; any failure goes to Err with exit code 1. LogInForAdvertising lets other code
 * log in the same way with an ad cache folder. Each TCommand pairs a name and help text with its
 * arguments and options.
 */
#include "business/webservice/uServiceCli.h"

#include <QFile>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTextStream>
#include <chrono>

#include "business/webservice/uUploadText.h"
#include "business/webservice/uUserLogin.h"
#include "business/webservice/uWebService.h"
#include "common/consts/uPublicType.h"
#include "common/params/uSystemParameter.h"
#include "common/components/uMD5Signature.h"
#include "platform/av/uAvVideoSize.h"
#include "platform/paths/uAppPaths.h"

namespace {

void Line(std::FILE* Stream, const QString& Text) {
  std::fprintf(Stream, "%s\n", Text.toUtf8().constData());
  // Flushed after every line so progress shows at once when output is piped.
  std::fflush(Stream);
}

// Always returns 1, so callers can write return Fail(...).
int Fail(std::FILE* Err, const QString& Why) {
  Line(Err, QStringLiteral("cadmyra-cli: %1").arg(Why));
  return 1;
}

// Shared by all three commands; only --user is required.
std::vector<TCommandLine::TOption> AccountOptions() {
  return {TCommandLine::TOption::String(
              QStringLiteral("--service"), QStringLiteral("URL"),
              QStringLiteral("the service's address, http://HOST[:PORT] (default: the settings')")),
          TCommandLine::TOption::String(QStringLiteral("--user"), QStringLiteral("NAME"),
                                        QStringLiteral("the account"))
              .Required(),
          TCommandLine::TOption::Path(QStringLiteral("--password-file"), QStringLiteral("FILE"),
                                      QStringLiteral("read the password from FILE's first line "
                                                     "(default: standard input)"))};
}

// The first line of the file, or of standard input; without its line end.
bool ReadPasswordFrom(const QString& PasswordFile, std::FILE* In, QString& Password,
                      QString& Error) {
  // At most 4095 bytes are read from either source. An empty file or end of input gives an empty
  // password and still returns true.
  QByteArray line;
  if (!PasswordFile.isEmpty()) {
    QFile file(PasswordFile);
    if (!file.open(QIODevice::ReadOnly)) {
      Error = QStringLiteral("cannot read the password file: %1").arg(file.errorString());
      return false;
    }
    line = file.readLine(4096);
  } else {
    char buffer[4096];
    // A null from fgets at end of input leaves the line empty.
    if (std::fgets(buffer, sizeof buffer, In)) line = buffer;
  }
  while (line.endsWith('\n') || line.endsWith('\r')) line.chop(1);
  Password = QString::fromUtf8(line);
  return true;
}

bool ReadPassword(const TCommandLine::TParsed& Parsed, std::FILE* In, QString& Password,
                  QString& Error) {
  // An empty file name selects standard input.
  return ReadPasswordFrom(Parsed.Has(QStringLiteral("--password-file"))
                              ? Parsed.Value(QStringLiteral("--password-file"))
                              : QString(),
                          In, Password, Error);
}

QString ServiceAddress(const TCommandLine::TParsed& Parsed) {
  if (Parsed.Has(QStringLiteral("--service"))) return Parsed.Value(QStringLiteral("--service"));
  TSystemParameter settings;
  return settings.WebAddress;
}

// Reads the password and logs the command's account in to Service; the
// hint to fail with when it did not succeed.
TUserLogin::TOutcome LogIn(const TCommandLine::TParsed& Parsed, std::FILE* In,
                           TWebService& Service) {
  QString password, error;
  if (!ReadPassword(Parsed, In, password, error)) {
    // Only the Hint is set; the rest keeps TOutcome's defaults.
    TUserLogin::TOutcome outcome;
    outcome.Hint = error;
    return outcome;
  }
  return TUserLogin::Run(Service, Parsed.Value(QStringLiteral("--user")), password,
                         QString::fromLatin1(csSoftwareVer));
}

}  // namespace

TCommandLine::TCommand TServiceCli::LoginCommand() {
  return {QStringLiteral("login"),
          QStringLiteral("log in to the service and print the login id and its messages"),
          {},
          AccountOptions()};
}

int TServiceCli::Login(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                       std::FILE* Err) {
  TWebService service(ServiceAddress(Parsed));
  const TUserLogin::TOutcome outcome = LogIn(Parsed, In, service);
  // The printed line carries the login id; the two messages follow only when not blank.
  if (!outcome.Succeed) return Fail(Err, outcome.Hint);
  Line(Out, QStringLiteral("登录成功: %1").arg(outcome.LoginID));
  if (!outcome.Messages.FormMessage.trimmed().isEmpty())
    Line(Out, outcome.Messages.FormMessage.trimmed());
  if (!outcome.Messages.StateBarMessage.trimmed().isEmpty())
    Line(Out, outcome.Messages.StateBarMessage.trimmed());
  return 0;
}

TCommandLine::TCommand TServiceCli::UploadCommand() {
  std::vector<TCommandLine::TOption> options = AccountOptions();
  options.push_back(TCommandLine::TOption::Int(QStringLiteral("--category"), QStringLiteral("N"),
                                               QStringLiteral("the channel category, counted from "
                                                              "0 (default: the channel's own)"))
                        .AtLeast(0));
  options.push_back(TCommandLine::TOption::String(
      QStringLiteral("--summary"), QStringLiteral("TEXT"),
      QStringLiteral("the video's subject, at most 50 Chinese characters (default: the file's "
                     "name)")));
  return {QStringLiteral("upload"),
          QStringLiteral("upload a recording to the account's channel"),
          {TCommandLine::TArgument::Required(QStringLiteral("FILE.wmv"),
                                             QStringLiteral("the recording"))},
          options};
}

int TServiceCli::Upload(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                        std::FILE* Err) {
  const QString path = Parsed.Value(QStringLiteral("FILE.wmv"));
  // The file, its video size (read within 10 seconds) and the summary are checked before logging
  // in, so a bad file costs no network call.
  if (const QString why = TUploadTVFileService::Refusal(path); !why.isEmpty())
    return Fail(Err, QStringLiteral("%1: %2").arg(path, why));
  const QSize size = TAvVideoSize::Read(path, std::chrono::seconds(10));
  if (!size.isValid())
    return Fail(Err, QStringLiteral("%1: 不是能读出图像大小的视频文件").arg(path));
  const QString summary = Parsed.Has(QStringLiteral("--summary"))
                              ? Parsed.Value(QStringLiteral("--summary"))
                              : QFileInfo(path).completeBaseName();
  if (const QString why = TUploadText::Refusal(summary); !why.isEmpty()) return Fail(Err, why);

  TWebService service(ServiceAddress(Parsed));
  const TUserLogin::TOutcome outcome = LogIn(Parsed, In, service);
  if (!outcome.Succeed) return Fail(Err, outcome.Hint);

  // AtLeast(0) makes a given value non-negative, so -1 means the option was absent.
  int category = Parsed.Int(QStringLiteral("--category"), -1);
  if (category < 0) {
    const TServiceValue<TChannelInfo> channel = service.VWebservice().GetChannelInfo();
    if (!channel.Ok) return Fail(Err, QStringLiteral("无法读取频道信息: %1").arg(channel.Error));
    category = channel.Value.ChannelCategoryIndex;
  }
  TUploadTVFileService& upload = service.UploadTVFileService();
  const TServiceValue<float> free = upload.GetAllowUploadSize();
  if (!free.Ok) return Fail(Err, QStringLiteral("无法读取可用上传空间: %1").arg(free.Error));
  const qint64 bytes = QFileInfo(path).size();
  // The free space is in megabytes: 1.5 means 1572864 bytes, so a 2000000-byte file is refused.
  if (double(free.Value) * 1024 * 1024 < double(bytes))
    return Fail(Err, QStringLiteral("视频文件(%1M)超过可用上传空间(%2M)")
                         .arg(TUploadText::Megabytes(bytes))
                         .arg(TUploadText::Megabytes(qint64(double(free.Value) * 1048576))));

  upload.SetUploadParameters({path, size.width(), size.height(), category, summary});
  // Starts at -1 so the first progress is printed; an unchanged percentage is not printed again.
  int shown = -1;
  const TServiceValue<bool> done = upload.Upload([&](int Phase, int Percent) {
    const int overall = TUploadText::BarPosition(Phase, Percent);
    if (overall == shown) return;
    shown = overall;
    Line(Out, QStringLiteral("上传视频: %1%").arg(overall));
  });
  if (!done.Ok) {
    // The temporary upload file is removed before reporting the failure.
    upload.DeleteUploadTempFile();
    return Fail(Err, QStringLiteral("上传视频失败: %1").arg(done.Error));
  }
  Line(Out, QStringLiteral("上传视频完成: %1 (%2 字节)").arg(path).arg(bytes));
  return 0;
}

namespace {

// An overload on plain strings; an empty Service means the settings' address, and on failure it
// returns null with Error set.
std::unique_ptr<TWebService> LogIn(const QString& Service, const QString& User,
                                   const QString& PasswordFile, std::FILE* In,
                                   const QString& AdCache, QString& Error) {
  QString password;
  if (!ReadPasswordFrom(PasswordFile, In, password, Error)) return nullptr;
  auto web = std::make_unique<TWebService>(
      Service.isEmpty() ? TSystemParameter().WebAddress : Service, TSoapTransport::TOptions{},
      AdCache);
  const TUserLogin::TOutcome outcome =
      TUserLogin::Run(*web, User, password, QString::fromLatin1(csSoftwareVer));
  if (!outcome.Succeed) {
    Error = outcome.Hint;
    return nullptr;
  }
  return web;
}

}  // namespace

std::unique_ptr<TWebService> TServiceCli::LogInForAdvertising(const QString& Service,
                                                              const QString& User,
                                                              const QString& PasswordFile,
                                                              std::FILE* In,
                                                              const QString& AdCache,
                                                              QString& Error) {
  std::unique_ptr<TWebService> web = LogIn(Service, User, PasswordFile, In, AdCache, Error);
  // Runs only after a successful login.
  if (web) web->ADManagement().FetchNow();
  return web;
}

TCommandLine::TCommand TServiceCli::AdsCommand() {
  std::vector<TCommandLine::TOption> options = AccountOptions();
  options.push_back(TCommandLine::TOption::Path(
      QStringLiteral("--cache"), QStringLiteral("DIR"),
      QStringLiteral("keep the images in DIR (default: the program's cache folder)")));
  return {QStringLiteral("ads"),
          QStringLiteral("fetch the account's advertising and its images and print them as JSON"),
          {},
          options};
}

int TServiceCli::Ads(const TCommandLine::TParsed& Parsed, std::FILE* In, std::FILE* Out,
                     std::FILE* Err) {
  // --cache is made absolute; the default is the cache folder's ADPic.
  const QString cache = Parsed.Has(QStringLiteral("--cache"))
                            ? QFileInfo(Parsed.Value(QStringLiteral("--cache"))).absoluteFilePath()
                            : AppPaths::CacheDir() + QStringLiteral("/ADPic");
  QString error;
  std::unique_ptr<TWebService> web = LogIn(
      Parsed.Has(QStringLiteral("--service")) ? Parsed.Value(QStringLiteral("--service")) : QString(),
      Parsed.Value(QStringLiteral("--user")),
      Parsed.Has(QStringLiteral("--password-file")) ? Parsed.Value(QStringLiteral("--password-file"))
                                                    : QString(),
      In, cache, error);
  if (!web) return Fail(Err, error);
  // The service is asked again here so each failure stops the command with its own message.
  TADWebService& ads = web->ADManagement().ADWebService();
  // The fetch after the login ignores failures, as the program does; here
  // each is said.
  const TServiceValue<TUserADAccredit> accredit = ads.GetUserADAccredit();
  if (!accredit.Ok) return Fail(Err, QStringLiteral("无法读取广告权限: %1").arg(accredit.Error));
  if (const auto parameter = ads.GetADParameter(); !parameter.Ok)
    return Fail(Err, QStringLiteral("无法读取广告参数: %1").arg(parameter.Error));
  if (const auto data = ads.GetADData(false); !data.Ok)
    return Fail(Err, QStringLiteral("无法读取广告数据: %1").arg(data.Error));
  const TServiceValue<QDateTime> time = ads.GetWebserviceTime();
  if (!time.Ok) return Fail(Err, QStringLiteral("无法读取服务器时间: %1").arg(time.Error));
  const TADParameter p = ads.ADParameter();
  TPublisedADList& list = ads.ADList();
  // Downloads every period on this thread; its result is not checked, as missing images are
  // counted below.
  list.DownloadImages(p.ImageFolderPath, false, ads.CancelFlag());

  int missing = 0;
  // File is null for an image not in the cache; Verified compares the cached file's MD5 with the
  // Signature.
  auto image = [&](const QString& ADID, const QString& Path, const QString& Signature) {
    const QString local = list.LocalPathFor(ADID, Path);
    const bool present = QFileInfo::exists(local);
    if (!present) ++missing;
    return QJsonObject{{"Path", Path},
                       {"Signature", Signature},
                       {"File", present ? QJsonValue(local) : QJsonValue()},
                       {"Verified", TMD5Signature::Matches(local, Signature)}};
  };
  QJsonArray periods;
  // Computed once from the service's clock and matched to the periods by their position.
  const int current = list.CurrentPeriodToPush(time.Value);
  int index = 0;
  for (const TPublisedADList::TPeriod& period : list.Periods()) {
    QJsonArray adsJson;
    for (const TPublishedADData& ad : list.AdsOf(period)) {
      QJsonArray items;
      for (const TPublishedADItem& item : ad.PublishedADItemList)
        items.append(image(ad.ADID, item.ImagePath, item.ImageSignature));
      QJsonObject one{{"ADID", ad.ADID}, {"ADShedIndex", ad.ADShedIndex}, {"Items", items}};
      if (!ad.BackImagePath.isEmpty())
        one.insert(QStringLiteral("Background"),
                   image(ad.ADID, ad.BackImagePath, ad.BackImageSignature));
      adsJson.append(one);
    }
    periods.append(QJsonObject{{"Start", period->StartDateTime.toString(Qt::ISODate)},
                               {"End", period->EndDateTime.toString(Qt::ISODate)},
                               {"Current", index == current},
                               {"Ads", adsJson}});
    ++index;
  }
  QJsonArray widths;
  // ADParameter has clamped the count to the list size, so i stays within ADWidthList.
  for (int i = 0; i < p.ADWidthItemCount; ++i) widths.append(p.ADWidthList[std::size_t(i)]);
  const QJsonObject all{{"IfShowAD", accredit.Value.IfShowAD},
                        {"IfShowLogo", accredit.Value.IfShowLogo},
                        {"ImageFolderPath", p.ImageFolderPath},
                        {"ADHeight", p.ADHeight},
                        {"ADWidthList", widths},
                        {"PlayPauseTime", p.PlayPauseTime},
                        {"DownloadADPeriod", p.DownloadADPeriod},
                        {"ServiceTime", time.Value.toString(Qt::ISODate)},
                        {"Cache", QDir::toNativeSeparators(list.ImageFolderPath_Local())},
                        {"Periods", periods}};
  // The JSON is printed even when images are missing; the exit code then reports them.
  std::fputs(QJsonDocument(all).toJson(QJsonDocument::Indented).constData(), Out);
  std::fflush(Out);
  if (missing > 0) return Fail(Err, QStringLiteral("%1 张广告图片无法下载").arg(missing));
  return 0;
}
