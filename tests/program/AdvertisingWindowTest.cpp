/*
 * Starts the program the way main() does, against a local reference service whose account is
 * seeded with one red ad on a blue background, and logs in through TUserLogin before any window
 * exists. It then builds the window system, attaches TAdvertisingStartup and runs it on its own
 * thread while the window keeps running. Once the ad layout has arrived, it records a short video
 * through the toolbar buttons with no sound server. It cuts one frame out with ffmpeg and checks
 * the strip's colours and the mark's mean colour at the places the settings give for them.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonObject>
#include <QLabel>
#include <QTest>
#include <QToolBar>
#include <thread>

#include "MediaProbe.h"
#include "ModalDialogs.h"
#include "ReferenceService.h"
#include "TestHome.h"
#include "business/uOperation.h"
#include "business/webservice/uUserLogin.h"
#include "business/webservice/uWebService.h"
#include "common/components/drawing/uVideoLogo.h"
#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "forms/uMainFormLinks.h"
#include "forms/uMainfrm.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"
#include "ImageMeasure.h"
#include "views/startup/uAdvertisingStartup.h"
#include "views/startup/uWindowSystemBuild.h"

namespace {

// Each channel may differ by less than 60 on its own; for example, (200,30,30) against red
// (255,0,0) differs by 55, 30 and 30, so it counts as near.
bool Near(const QColor& a, const QColor& b) {
  return std::abs(a.red() - b.red()) < 60 && std::abs(a.green() - b.green()) < 60 &&
         std::abs(a.blue() - b.blue()) < 60;
}

// The program started as main() starts it, logged in to a service whose
// account has one red ad on a blue background: the window's recording
// carries the strip under the picture and the mark in its corner, and the
// window never waited on the service for them.
TEST(AdvertisingWindow, TheWindowsRecordingCarriesTheAccountsStripAndMark) {
  // MissingTools returns a non-empty message when ffmpeg or ffprobe cannot be found, and the test
  // is then skipped rather than failed.
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  // Without a sound server: the window asks, and records the pictures.
  const QByteArray oldServer = qgetenv("PULSE_SERVER");
  // Points the sound server at a socket path that does not exist, so the recording path meets the
  // no-sound prompt that the watcher below answers.
  qputenv("PULSE_SERVER", "unix:/nonexistent/cadmyra-no-sound-server");
  // Puts the variable back when the test leaves, whichever ASSERT ends it; a null old value means
  // it was unset, so it is unset again rather than set to empty.
  struct TRestore {
    QByteArray Value;
    ~TRestore() {
      if (Value.isNull())
        qunsetenv("PULSE_SERVER");
      else
        qputenv("PULSE_SERVER", Value);
    }
  } restore{oldServer};
  TTestHome home;
  TReferenceService service;
  ASSERT_TRUE(service.Start()) << service.Error().toStdString();
  QJsonArray items;
  for (int i = 0; i < 4; ++i)
    items.append(QJsonObject{{"Path", QStringLiteral("w%1.png").arg(i)}, {"Color", "#ff0000"}});
  const QJsonObject ad{
      {"ADID", "red"},
      {"Back", QJsonObject{{"Path", "back.png"}, {"Color", "#0000ff"}, {"Width", 20}}},
      {"Items", items}};
  // ADHeight 35 is the amount the wait below expects RealVideoHeight to grow by; the single
  // period, from -60 to +60 minutes, holds the one ad, so ADCount later reaches exactly 1.
  ASSERT_TRUE(service.SeedAds(QStringLiteral("张三"),
                              {{"IfShowAD", true},
                               {"IfShowLogo", true},
                               {"ADHeight", 35},
                               {"ADWidthList", QJsonArray{63, 143, 238, 370}},
                               {"PlayPauseTime", 2000},
                               {"DownloadADPeriod", 30},
                               {"Periods", QJsonArray{QJsonObject{{"StartOffsetMinutes", -60},
                                                                  {"EndOffsetMinutes", 60},
                                                                  {"Ads", QJsonArray{ad}}}}}}))
      << service.Error().toStdString();

  TWebService web(service.Url());
  ASSERT_TRUE(TUserLogin::Run(web, QStringLiteral("张三"), QStringLiteral("secret1"),
                              QStringLiteral("1.2.5"))
                  .Succeed);
  // The ad fetch is started right after login, before the main form is built.
  web.ADManagement().StartFetch();

  auto form = std::make_unique<TMainForm>();
  MainForm = form.get();
  auto* app = static_cast<TCadmyraApplication*>(QCoreApplication::instance());
  app->AddApplicationEvents(TApplicationEvents::Of(form->ApplicationEvents1));
  app->AddApplicationEvents(TApplicationEvents::Of(form->apeIDEMessage));
  auto system = std::make_unique<TSystem>();
  Sys = system.get();
  std::unique_ptr<TMainFormLinks> links;
  // Resets links, then the system, then the form, when the test leaves by any path, and does so
  // before web, service and home are destroyed.
  struct TTearDown {
    std::unique_ptr<TMainFormLinks>& Links;
    std::unique_ptr<TSystem>& System;
    std::unique_ptr<TMainForm>& Form;
    ~TTearDown() {
      Links.reset();
      System.reset();
      Form.reset();
    }
  } tearDown{links, system, form};
  // No command-line arguments are passed, so no project is opened; the callback creates the
  // main-form links during the build.
  TWindowSystemBuild::Build(*Sys, *form, {},
                            [&] { links = std::make_unique<TMainFormLinks>(*form); });
  Sys->FOperationObject->WebService = &web;
  TAdvertisingStartup::Attach(web, *Sys);
  // Run goes on a separate thread so that the two timed waits below run the event loop meanwhile;
  // join comes only after both waits have passed.
  std::thread start([&web] { TAdvertisingStartup::Run(web); });
  form->show();
  TSystemParameter& settings = *Sys->FPublicObject->FPubParameter->SystemParameter;
  TInnerMedia& inner = *Sys->EntityObject()->ScenePageManager()->InnerMedia;
  // The window goes on meanwhile; the account's layout arrives by itself.
  QTRY_VERIFY_WITH_TIMEOUT(settings.RealVideoHeight == settings.VideoHeight + 35, 30000);
  QTRY_VERIFY_WITH_TIMEOUT(inner.InnerMedia_AD.ADCount() == 1, 30000);
  start.join();
  EXPECT_TRUE(settings.IsNeedShowLogo);
  EXPECT_GT(settings.VideoDC_ADHeight, 0);

  // The old file is removed so that the file read by ffmpeg below can only come from this
  // recording.
  QFile::remove(settings.VideoFile);
  QWidget* startButton = form->tlbFileOperate->widgetForAction(form->btnStartRecord);
  QWidget* stopButton = form->tlbFileOperate->widgetForAction(form->btnStopRecord);
  // Only the dialog whose hint asks about recording without sound gets the yes button; any other
  // dialog is left alone.
  TModalDialogWatcher watcher([&](QWidget* dialog) {
    const QString text = dialog->findChild<QLabel*>(QStringLiteral("lblHint"))->text();
    if (text.contains(QStringLiteral("是否不录声音继续录制")))
      ClickButton(dialog, QStringLiteral("是"));
  });
  QTest::mouseClick(startButton, Qt::LeftButton);
  // The stop button is enabled only once recording has begun; the 2.5 s wait keeps the frame taken
  // at 1.5 s inside the video.
  QTRY_VERIFY_WITH_TIMEOUT(form->btnStopRecord->isEnabled(), 20000);
  QTest::qWait(2500);
  QTest::mouseClick(stopButton, Qt::LeftButton);
  QTRY_COMPARE_WITH_TIMEOUT(
      form->StatusBar1->PanelText(0),
      QStringLiteral("录制视频完成: ") + QDir::toNativeSeparators(settings.VideoFile), 60000);

  const QString still = home.file(QStringLiteral("still.png"));
  // Seeks to 1.5 s and writes a single frame to still.png, with a 60 s limit on the run.
  ASSERT_TRUE(MediaProbe::Run(
      "ffmpeg",
      {"-v", "error", "-y", "-ss", "1.5", "-i", settings.VideoFile, "-frames:v", "1", still},
      nullptr, nullptr, 60000));
  const QImage frame = QImage(still).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(frame.isNull());
  // The frame height is RealVideoHeight rounded down to a multiple of 4, e.g. 755 gives 752.
  EXPECT_EQ(frame.height(), settings.RealVideoHeight / 4 * 4);
  // sx and sy map drawing coordinates (VideoDC) onto frame pixels, so at(x, y) reads the frame at
  // the scaled point.
  const double sx = double(frame.width()) / settings.VideoDCWidth;
  const double sy = double(frame.height()) / settings.VideoDCHeight;
  auto at = [&](int x, int y) { return frame.pixelColor(int(x * sx), int(y * sy)); };
  // Halfway between the bottom of the client area and the bottom of the drawing, e.g. (720 + 755)
  // / 2 = 737, which is the middle of the strip.
  const int stripMiddle = (settings.VideoDC_ClientHeight + settings.VideoDCHeight) / 2;
  const int imageRight = settings.VideoDC_AdImageRect.Right;
  // Left of the ad image's right edge lies the red ad, and between that edge and the full width
  // lies the blue background.
  EXPECT_TRUE(Near(at(imageRight / 2, stripMiddle), Qt::red))
      << at(imageRight / 2, stripMiddle).name().toStdString();
  EXPECT_TRUE(Near(at((imageRight + settings.VideoDCWidth) / 2, stripMiddle), Qt::blue))
      << at((imageRight + settings.VideoDCWidth) / 2, stripMiddle).name().toStdString();
  const QImage logo = TVideoLogo::Picture();
  // The mark sits 10 units in from the right edge and from the top. The box is shrunk by 2 pixels
  // on each side, so edge blending stays out of the mean; e.g. width 1280 and a logo 100 wide give
  // a left edge of (1170·sx)+2.
  const QRect box(int((settings.VideoDCWidth - logo.width() - 10) * sx) + 2, int(10 * sy) + 2,
                  int(logo.width() * sx) - 4, int(logo.height() * sy) - 4);
  EXPECT_TRUE(Near(MeanColour(frame, box), MeanColour(logo, logo.rect())))
      << MeanColour(frame, box).name().toStdString();
}

}  // namespace
