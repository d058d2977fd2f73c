#include <gtest/gtest.h>

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTest>

#include "ImageMeasure.h"
#include "ReferenceService.h"
#include "business/show/uShowControlSetup.h"
#include "business/webservice/uUserLogin.h"
#include "business/webservice/uWebService.h"
#include "common/components/drawing/uVideoLogo.h"
#include "common/components/uMD5Signature.h"
#include "common/params/uSystemParameter.h"
#include "entity/programme/innermedia/uInnerMedia.h"

namespace {

const QString kUser = QStringLiteral("张三");
const QString kPassword = QStringLiteral("secret1");

// One ad whose pictures, one per strip width, are all of one colour.
QJsonObject OneColourAd(const QString& ADID, const QString& Colour, const QString& Back,
                        int Widths = 4) {
  QJsonArray items;
  for (int i = 0; i < Widths; ++i)
    items.append(QJsonObject{{"Path", QStringLiteral("w%1.png").arg(i)}, {"Color", Colour}});
  return {{"ADID", ADID},
          {"Back", QJsonObject{{"Path", "back.png"}, {"Color", Back}, {"Width", 20}}},
          {"Items", items}};
}

QJsonObject Period(double StartMinutes, double EndMinutes, const QJsonArray& Ads) {
  return {{"StartOffsetMinutes", StartMinutes}, {"EndOffsetMinutes", EndMinutes}, {"Ads", Ads}};
}

QJsonObject Schedule(const QJsonArray& Periods, bool ShowAD = true, bool ShowLogo = true) {
  return {{"IfShowAD", ShowAD},     {"IfShowLogo", ShowLogo},
          {"ADHeight", 35},         {"ADWidthList", QJsonArray{63, 143, 238, 370}},
          {"ADWidthItemCount", 4},  {"PlayPauseTime", 1500},
          {"DownloadADPeriod", 30}, {"Periods", Periods}};
}

// Every file under Folder, as paths.
QStringList FilesUnder(const QString& Folder) {
  QStringList files;
  QDirIterator it(Folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  files.sort();
  return files;
}

class Advertising : public ::testing::Test {
 protected:
  // A service (Extra: its arguments) whose account has the advertising of
  // Document, and a client logged in to it caching into a folder of the test's.
  void Start(const QJsonObject& Document = {}, const QStringList& Extra = {}, bool Seed = true) {
    Service = std::make_unique<TReferenceService>(Extra);
    ASSERT_TRUE(Service->Start()) << Service->Error().toStdString();
    if (Seed) {
      ASSERT_TRUE(Service->SeedAds(kUser, Document)) << Service->Error().toStdString();
    }
    Cache = Service->Scratch(QStringLiteral("client/cache"));
    Web = std::make_unique<TWebService>(Service->Url(), TSoapTransport::TOptions{}, Cache);
    ASSERT_TRUE(TUserLogin::Run(*Web, kUser, kPassword, QStringLiteral("1.2.5")).Succeed);
    Inner = std::make_shared<TInnerMedia>();
    Ads().SetInnerMedia(Inner);
  }
  TADManagement& Ads() { return Web->ADManagement(); }
  TPublisedADList& List() { return Ads().ADWebService().ADList(); }
  // The colour in the middle of the strip's picture for width index 3 of ad
  // Index on air.
  QColor OnAir(int Index) {
    std::lock_guard lock(Inner->InnerMedia_AD.csADList);
    Inner->CurrentADIndex = 3;
    Inner->InnerMedia_AD.OnShowImage(Index);
    auto canvas = Inner->InnerMedia_AD.DrawBMP.Lock();
    const QImage& strip = Inner->InnerMedia_AD.DrawBMP.Image;
    if (strip.isNull()) return {};
    return strip.pixelColor(10, strip.height() / 2);
  }
  void SetStripGeometry() {
    TInnerMedia_AD::TFrameGeometry g;
    g.ClientHeight = 100;
    g.FrameWidth = 400;
    g.FrameHeight = 136;
    g.ImageWidth = 300;
    g.BackgroundLeft = 300;
    Inner->InnerMedia_AD.SetFrameGeometry(g);
  }

  std::unique_ptr<TReferenceService> Service;
  QString Cache;
  std::unique_ptr<TWebService> Web;
  std::shared_ptr<TInnerMedia> Inner;
};

// After the login: the permission, the strip's parameters, the schedule in
// the service's order and the first period's pictures, checked by MD5.
TEST_F(Advertising, TheFetchAfterTheLoginKeepsTheAccountsAdvertisingAndItsFirstPictures) {
  ASSERT_NO_FATAL_FAILURE(Start());
  Service->ClearCalls();
  ASSERT_TRUE(Ads().FetchNow());
  QStringList adCalls = Service->Calls();
  adCalls.removeAll(QStringLiteral("VWebService.ActionUser"));
  EXPECT_EQ(adCalls, (QStringList{"ADWebService.GetUserADAccredit", "ADWebService.GetADParameter",
                                  "ADWebService.GetADData"}));
  EXPECT_EQ(Service->Calls().count(QStringLiteral("VWebService.ActionUser")), 3);
  const TADParameter p = Ads().ADWebService().ADParameter();
  EXPECT_EQ(p.ADHeight, 35);
  EXPECT_EQ(p.ADWidthList, (std::vector<int>{63, 143, 238, 370}));
  EXPECT_EQ(p.PlayPauseTime, 2000);
  EXPECT_TRUE(p.ImageFolderPath.startsWith(Service->Url()));

  const auto periods = List().Periods();
  ASSERT_EQ(periods.size(), 2u);
  EXPECT_LT(periods[0]->StartDateTime, periods[1]->StartDateTime);
  ASSERT_EQ(periods[0]->PublishedADDataList.size(), 2u);
  EXPECT_TRUE(periods[0]->IfFinishDownloadImage);
  for (const TPublishedADData& ad : List().AdsOf(periods[0])) {
    EXPECT_TRUE(TMD5Signature::Matches(ad.LocalBackgroundImagePath, ad.BackImageSignature));
    ASSERT_EQ(ad.PublishedADItemList.size(), 4u);
    for (const TPublishedADItem& item : ad.PublishedADItemList) {
      EXPECT_TRUE(TMD5Signature::Matches(item.LocalImagePath, item.ImageSignature))
          << item.LocalImagePath.toStdString();
      EXPECT_EQ(QFileInfo(item.LocalImagePath).absolutePath(), QDir(Cache).absolutePath());
    }
  }
  // The settings and the strip take the kept answers.
  TSystemParameter settings;
  settings.IsNeedShowAD = false;
  settings.IsNeedShowLogo = false;
  Ads().UpdateADParameter(settings);
  EXPECT_TRUE(settings.IsNeedShowAD);
  EXPECT_TRUE(settings.IsNeedShowLogo);
  EXPECT_EQ(Inner->InnerMedia_AD.ADHeight(), 35);
  EXPECT_EQ(Inner->InnerMedia_AD.PlayPauseTime(), 2000);
}

// Numbers the service sends are not trusted: a width count beyond the
// list, no time per ad, a refresh every few seconds or never, a strip
// higher than any picture.
TEST_F(Advertising, TheServicesNumbersAreClampedBeforeUse) {
  const struct {
    const char* Case;
    int ItemCount;
    std::size_t Widths;
  } cases[] = {{"count beyond the list", 9, 2}, {"negative count", -3, 0}, {"within", 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QJsonObject document = Schedule({});
    document.insert("ADWidthList", QJsonArray{63, 143});
    document.insert("ADWidthItemCount", c.ItemCount);
    document.insert("PlayPauseTime", 0);
    document.insert("DownloadADPeriod", -5);
    document.insert("ADHeight", 100000);
    ASSERT_NO_FATAL_FAILURE(Start(document));
    ASSERT_TRUE(Ads().FetchNow());
    const TADParameter p = Ads().ADWebService().ADParameter();
    EXPECT_EQ(p.PlayPauseTime, TADWebService::csLeastPlayPauseTime);
    EXPECT_EQ(p.DownloadADPeriod, TADWebService::csLeastDownloadADPeriod);
    TSystemParameter settings;
    Ads().UpdateADParameter(settings);
    EXPECT_EQ(Inner->InnerMedia_AD.ADWidthList().size(), c.Widths);
    EXPECT_EQ(Inner->InnerMedia_AD.ADHeight(), TInnerMedia_AD::csMostADHeight);
    EXPECT_EQ(Inner->InnerMedia_AD.PlayPauseTime(), 1000);
    Web.reset();
  }
}

// A cached picture that no longer matches its published MD5 is fetched
// again when its period goes on air, and the strip shows the real picture.
TEST_F(Advertising, ADamagedPictureIsDownloadedAgainWhenItsPeriodGoesOnAir) {
  ASSERT_NO_FATAL_FAILURE(
      Start(Schedule({Period(-60, 60, {OneColourAd("red", "#ff0000", "#0000ff")})})));
  ASSERT_TRUE(Ads().FetchNow());
  const TPublishedADData ad = List().AdsOf(List().Periods().at(0)).at(0);
  const TPublishedADItem item = ad.PublishedADItemList.at(3);
  ASSERT_TRUE(TMD5Signature::Matches(item.LocalImagePath, item.ImageSignature));
  {
    // Same size, other bytes: only the digest tells.
    QFile damaged(item.LocalImagePath);
    ASSERT_TRUE(damaged.open(QIODevice::ReadWrite));
    const QByteArray bytes = damaged.readAll();
    damaged.seek(0);
    damaged.write(QByteArray(bytes.size(), 'x'));
  }
  ASSERT_FALSE(TMD5Signature::Matches(item.LocalImagePath, item.ImageSignature));
  Service->ClearCalls();
  SetStripGeometry();
  ASSERT_TRUE(Ads().PushFirstAD());
  EXPECT_TRUE(TMD5Signature::Matches(item.LocalImagePath, item.ImageSignature));
  EXPECT_EQ(Inner->InnerMedia_AD.ADCount(), 1);
  EXPECT_EQ(OnAir(0), QColor(Qt::red));
  // A period goes on air once.
  EXPECT_FALSE(Ads().PushFirstAD());
}

// A picture the service does not have leaves a gap, not a shift: the
// pictures are by strip width, and the widest still shows at its width.
TEST_F(Advertising, AMissingPictureKeepsItsPlaceAmongTheWidths) {
  QJsonObject ad = OneColourAd("gap", "#00ff00", "#000000");
  QJsonArray items = ad.value("Items").toArray();
  items[1] = QJsonObject{{"Path", "gone.png"}, {"Make", false}, {"Signature", "00"}};
  ad.insert("Items", items);
  ASSERT_NO_FATAL_FAILURE(Start(Schedule({Period(-60, 60, {ad})})));
  ASSERT_TRUE(Ads().FetchNow());
  SetStripGeometry();
  ASSERT_TRUE(Ads().PushFirstAD());
  EXPECT_EQ(OnAir(0), QColor(Qt::green));
}

// Whatever an ad's id or picture path says, its copy is a file directly in
// the cache folder; nothing the service names is written anywhere else.
TEST_F(Advertising, NoAdIdOrPicturePathLeavesTheCache) {
  const struct {
    const char* ADID;
    const char* Path;
  } hostile[] = {
      {"..", "../escape.png"},
      {"../../..", "../../../../tmp/escape.png"},
      {"a", "/tmp/absolute.png"},
      {"a/../../b", "..\\..\\windows.png"},
      {"", ""},
  };
  QJsonArray ads;
  for (const auto& h : hostile) {
    QJsonObject ad{{"ADID", h.ADID},
                   {"Items", QJsonArray{QJsonObject{
                                 {"Path", h.Path}, {"Make", false}, {"Signature", "0123"}}}}};
    ads.append(ad);
  }
  // One that the service does serve, from a path that climbs inside its folder.
  ads.append(QJsonObject{
      {"ADID", "x"},
      {"Items",
       QJsonArray{QJsonObject{{"Path", "../x/w0.png"}, {"Color", "#00ff00"}, {"Width", 40}}}}});
  // And one named in the service's own language.
  ads.append(QJsonObject{
      {"ADID", "春季"},
      {"Items",
       QJsonArray{QJsonObject{{"Path", "横幅 1.png"}, {"Color", "#ff00ff"}, {"Width", 40}}}}});
  ASSERT_NO_FATAL_FAILURE(Start(Schedule({Period(-60, 60, ads)})));
  const QString root = Service->Scratch(QStringLiteral("client"));
  const QStringList before = FilesUnder(Service->Scratch(QString()));
  ASSERT_TRUE(Ads().FetchNow());
  for (const auto& h : hostile) {
    const QString local = List().LocalPathFor(QString::fromUtf8(h.ADID), QString::fromUtf8(h.Path));
    EXPECT_EQ(QFileInfo(local).absolutePath(), QDir(Cache).absolutePath())
        << h.ADID << " " << h.Path;
  }
  QStringList written = FilesUnder(Service->Scratch(QString()));
  for (const QString& f : before) written.removeAll(f);
  // Only the cache got files (the service's own log and database change in place).
  QStringList outside;
  for (const QString& f : written)
    if (QFileInfo(f).absolutePath() != QDir(Cache).absolutePath()) outside << f;
  EXPECT_TRUE(outside.isEmpty()) << outside.join(' ').toStdString();
  EXPECT_FALSE(QFile::exists(QStringLiteral("/tmp/absolute.png")));
  // The picture the service serves arrived, under its hashed name.
  const QString served = List().LocalPathFor(QStringLiteral("x"), QStringLiteral("../x/w0.png"));
  EXPECT_TRUE(written.contains(served)) << written.join(' ').toStdString();
  EXPECT_EQ(QImage(served).pixelColor(1, 1), QColor(Qt::green));
  const QString chinese = List().LocalPathFor(QStringLiteral("春季"), QStringLiteral("横幅 1.png"));
  EXPECT_EQ(QImage(chinese).pixelColor(1, 1), QColor(Qt::magenta));
}

// The schedule keeps the service's clock, not the machine's: with the
// service two days ahead, the period of the service's present goes on air,
// though another one is current by the machine's clock.
TEST_F(Advertising, TheScheduleSwitchesToThePeriodOfTheServicesPresent) {
  const int twoDays = 2 * 24 * 60;
  ASSERT_NO_FATAL_FAILURE(Start(
      Schedule(
          {Period(-twoDays - 60, -twoDays + 60, {OneColourAd("machine", "#ff0000", "#000000")}),
           Period(-60, 60, {OneColourAd("service", "#0000ff", "#000000")}),
           Period(60, 120, {OneColourAd("later", "#00ff00", "#000000")})}),
      {QStringLiteral("--clock-offset"), QString::number(twoDays * 60)}));
  ASSERT_TRUE(Ads().FetchNow());
  SetStripGeometry();
  TSystemParameter settings;
  Ads().UpdateADParameter(settings);
  // The first period goes on air at the start, whatever its times.
  ASSERT_TRUE(Ads().PushFirstAD());
  EXPECT_EQ(OnAir(0), QColor(Qt::red));
  // The download thread fetches the other periods' pictures.
  ASSERT_TRUE(QTest::qWaitFor(
      [&] {
        for (const auto& p : List().Periods())
          if (!p->IfFinishDownloadImage) return false;
        return true;
      },
      20000));
  const auto periods = List().Periods();
  Ads().ADTimeManager().Execute();
  EXPECT_NEAR(double(Ads().ADTimeManager().MinusServerTime()), twoDays * 60000.0, 60000.0);
  // The thread's first pass puts the service's present on air.
  ASSERT_TRUE(QTest::qWaitFor([&] { return periods[1]->IfPushedAD; }, 20000));
  EXPECT_FALSE(periods[2]->IfPushedAD);
  EXPECT_EQ(
      Ads().ADWebService().CurrentADStartTime(),
      periods[1]->StartDateTime.toLocalTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
  EXPECT_EQ(OnAir(0), QColor(Qt::blue));
  // Nothing more to put on air until the next period starts.
  EXPECT_EQ(List().CurrentPeriodToPush(Ads().ADTimeManager().ServiceNow()), -1);
}

// An account without advertising, or a service that fails it, leaves the
// login as it was, and no strip shows without the account's permission.
TEST_F(Advertising, AnOutageLeavesTheStripEmptyAndNeverTouchesTheLogin) {
  const struct {
    const char* Case;
    QStringList Extra;
    bool Seed;
    bool ShowAD;
    int OnAir;  // ads in the strip's list, shown or not
  } cases[] = {
      {"no advertising for the account", {}, false, false, 0},
      // Unanswered is no permission: the ads go on air, the strip stays hidden.
      {"permission fails", {"--fault", "GetUserADAccredit=fault"}, true, false, 2},
      {"schedule is garbage", {"--fault", "GetADData=garbage"}, true, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    ASSERT_NO_FATAL_FAILURE(Start({}, c.Extra, c.Seed));
    Ads().StartFetch();
    ASSERT_TRUE(Ads().WaitFetched(std::chrono::seconds(30)));
    TSystemParameter settings;
    Ads().UpdateADParameter(settings);
    EXPECT_EQ(settings.IsNeedShowAD, c.ShowAD);
    const TRect video{0, 0, settings.VideoWidth, settings.VideoHeight};
    const TAdvertLayout layout = Inner->ComputeVideoRect(settings, video);
    EXPECT_EQ(Inner->InnerMedia_AD.IsVisible(), c.ShowAD);
    EXPECT_EQ(layout.AdRect.IsEmpty(), !c.ShowAD);
    EXPECT_EQ(settings.RealVideoHeight, settings.VideoHeight + (c.ShowAD ? 35 : 0));
    EXPECT_EQ(Ads().PushFirstAD(), c.OnAir > 0);
    EXPECT_EQ(Inner->InnerMedia_AD.ADCount(), c.OnAir);
    // The account is still logged in and served.
    EXPECT_TRUE(Web->VWebservice().GetAccountInfo().Ok);
    Web.reset();
  }
}

// cadmyra-cli ads prints the schedule with the cached pictures, and says in
// one line when the service cannot be reached.
TEST_F(Advertising, TheCommandLinePrintsTheScheduleAndItsCachedPictures) {
  ASSERT_NO_FATAL_FAILURE(Start());
  QFile password(Service->Scratch(QStringLiteral("password")));
  ASSERT_TRUE(password.open(QIODevice::WriteOnly));
  password.write(kPassword.toUtf8() + '\n');
  password.close();
  const QString cache = Service->Scratch(QStringLiteral("cli cache"));
  QProcess cli;
  cli.start(QStringLiteral(CADMYRA_CLI_PATH),
            {"ads", "--service", Service->Url(), "--user", kUser, "--password-file",
             password.fileName(), "--cache", cache});
  ASSERT_TRUE(cli.waitForFinished(60000));
  ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
  const QJsonObject json = QJsonDocument::fromJson(cli.readAllStandardOutput()).object();
  EXPECT_TRUE(json.value("IfShowAD").toBool());
  EXPECT_EQ(json.value("ADHeight").toInt(), 35);
  const QJsonArray periods = json.value("Periods").toArray();
  ASSERT_EQ(periods.size(), 2);
  EXPECT_TRUE(periods[0].toObject().value("Current").toBool());
  EXPECT_FALSE(periods[1].toObject().value("Current").toBool());
  int pictures = 0;
  for (const QJsonValue& p : periods)
    for (const QJsonValue& ad : p.toObject().value("Ads").toArray())
      for (const QJsonValue& item : ad.toObject().value("Items").toArray()) {
        const QString file = item.toObject().value("File").toString();
        EXPECT_TRUE(item.toObject().value("Verified").toBool()) << file.toStdString();
        EXPECT_TRUE(file.startsWith(cache)) << file.toStdString();
        ++pictures;
      }
  EXPECT_EQ(pictures, 12);

  QProcess down;
  down.start(QStringLiteral(CADMYRA_CLI_PATH),
             {"ads", "--service", "http://127.0.0.1:1", "--user", kUser, "--password-file",
              password.fileName(), "--cache", cache});
  ASSERT_TRUE(down.waitForFinished(60000));
  EXPECT_NE(down.exitCode(), 0);
  const QStringList lines =
      QString::fromUtf8(down.readAllStandardError()).split('\n', Qt::SkipEmptyParts);
  EXPECT_EQ(lines.size(), 1) << lines.join('\n').toStdString();
}

// What a recording made with an account's advertising holds: the strip
// under the picture (the ad's picture at the left, its background tiled to
// the right) and the mark in the top-right corner, each as the account
// says; without them the recording is the picture alone.
TEST_F(Advertising, TheStripAndTheMarkAreInTheRecordedFramesAsTheAccountSays) {
  QProcess probe;
  probe.start(QStringLiteral("ffmpeg"), {QStringLiteral("-version")});
  if (!probe.waitForFinished(20000) || probe.exitCode() != 0) GTEST_SKIP() << "no ffmpeg";
  const struct {
    const char* Case;
    bool ShowAD;
    bool ShowLogo;
  } cases[] = {{"strip and mark", true, true}, {"neither", false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    ASSERT_NO_FATAL_FAILURE(Start(Schedule(
        {Period(-60, 60, {OneColourAd("red", "#ff0000", "#0000ff")})}, c.ShowAD, c.ShowLogo)));
    QFile password(Service->Scratch(QStringLiteral("password")));
    ASSERT_TRUE(password.open(QIODevice::WriteOnly));
    password.write(kPassword.toUtf8() + '\n');
    password.close();
    const QString out = Service->Scratch(QStringLiteral("show.wmv"));
    QProcess cli;
    cli.start(QStringLiteral(CADMYRA_CLI_PATH),
              {"record", "--seconds", "2", "--no-audio", "-o", out, "--service", Service->Url(),
               "--user", kUser, "--password-file", password.fileName()});
    ASSERT_TRUE(cli.waitForFinished(120000));
    ASSERT_EQ(cli.exitCode(), 0) << cli.readAllStandardError().toStdString();
    const QString still = Service->Scratch(QStringLiteral("still.png"));
    QProcess ffmpeg;
    ffmpeg.start(QStringLiteral("ffmpeg"),
                 {"-v", "error", "-y", "-ss", "1.5", "-i", out, "-frames:v", "1", still});
    ASSERT_TRUE(ffmpeg.waitForFinished(60000) && ffmpeg.exitCode() == 0);
    const QImage frame = QImage(still).convertToFormat(QImage::Format_RGB32);
    ASSERT_FALSE(frame.isNull());

    // The layout the recording was made with, from the same settings.
    TSystemParameter settings;
    settings.IsNeedShowAD = c.ShowAD;
    TInnerMedia inner;
    inner.InnerMedia_AD.SetADParameter(35, {63, 143, 238, 370}, 1500);
    TShowControlSetup::ApplyVideoSizes(settings, &inner);
    EXPECT_EQ(frame.height(), settings.RealVideoHeight / 4 * 4);
    const double sx = double(frame.width()) / settings.VideoDCWidth;
    const double sy = double(frame.height()) / settings.VideoDCHeight;
    auto at = [&](int x, int y) { return frame.pixelColor(int(x * sx), int(y * sy)); };
    auto near = [](const QColor& a, const QColor& b) {
      return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 &&
             std::abs(a.blue() - b.blue()) < 60;
    };
    const QColor page = at(settings.VideoDCWidth / 4, settings.VideoDC_ClientHeight / 2);
    if (c.ShowAD) {
      const int stripMiddle = (settings.VideoDC_ClientHeight + settings.VideoDCHeight) / 2;
      const int imageRight = settings.VideoDC_AdImageRect.Right;
      EXPECT_TRUE(near(at(imageRight / 2, stripMiddle), Qt::red))
          << at(imageRight / 2, stripMiddle).name().toStdString();
      const int backMiddle = (imageRight + settings.VideoDCWidth) / 2;
      EXPECT_TRUE(near(at(backMiddle, stripMiddle), Qt::blue))
          << at(backMiddle, stripMiddle).name().toStdString();
      EXPECT_FALSE(near(page, Qt::red));
    }
    // The mark, 10 pixels from the top and right edges of the frame surface:
    // its mean colour, as the scaling and the encoder blur its one-pixel
    // strokes.
    const QImage logo = TVideoLogo::Picture();
    // Two pixels in from each side: the edges are blurred into the page.
    const QRect box(int((settings.VideoDCWidth - logo.width() - 10) * sx) + 2, int(10 * sy) + 2,
                    int(logo.width() * sx) - 4, int(logo.height() * sy) - 4);
    const QColor mark = MeanColour(frame, box);
    const QColor expected = c.ShowLogo ? MeanColour(logo, logo.rect()) : page;
    EXPECT_TRUE(near(mark, expected))
        << mark.name().toStdString() << " " << expected.name().toStdString();
    EXPECT_EQ(near(mark, page), !c.ShowLogo) << mark.name().toStdString();
    Web.reset();
  }
}

}  // namespace
