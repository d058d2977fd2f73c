#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <mutex>
#include <thread>

#include "business/webservice/uPublisedADList.h"
#include "common/params/uSystemParameter.h"
#include "entity/programme/innermedia/uInnerMedia.h"
#include "entity/programme/innermedia/uSlide.h"
#include "entity/programme/innermedia/uVideoFrameInnerMedia_AD.h"

namespace {

QImage Filled(int Width, int Height, QColor Colour) {
  QImage image(Width, Height, QImage::Format_RGB32);
  image.fill(Colour);
  return image;
}

// Which width the strip uses for a video: the largest one smaller than the
// video's width.
TEST(AdvertisingStrip, TheStripUsesTheLargestWidthSmallerThanTheVideo) {
  const std::vector<int> widths{63, 143, 238, 370};
  const struct {
    int VideoWidth;
    int Index;
  } cases[] = {
      {480, 3},                     // all smaller: the last
      {370, 2},                     // not smaller than itself
      {200, 1}, {64, 0}, {63, -1},  // the first is not smaller: no strip
      {10, -1},
  };
  for (const auto& c : cases)
    EXPECT_EQ(TInnerMedia::WidthIndexFor(widths, c.VideoWidth), c.Index) << c.VideoWidth;
  EXPECT_EQ(TInnerMedia::WidthIndexFor({}, 480), -1);
}

// The video's layout: the strip below the picture makes the recording
// higher by its height; with no width that fits, or ads off, it is the
// picture alone.
TEST(AdvertisingStrip, TheLayoutPutsTheStripBelowThePicture) {
  const struct {
    const char* Case;
    int VideoWidth;
    bool ShowAD;
    bool Strip;
  } cases[] = {
      {"fits", 480, true, true}, {"too narrow", 63, true, false}, {"ads off", 480, false, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    TSystemParameter settings;
    settings.VideoWidth = c.VideoWidth;
    settings.VideoHeight = 320;
    settings.IsNeedShowAD = c.ShowAD;
    TInnerMedia inner;
    const TAdvertLayout layout = inner.ComputeVideoRect(settings, TRect{0, 0, c.VideoWidth, 320});
    EXPECT_EQ(inner.InnerMedia_AD.IsVisible(), c.Strip);
    EXPECT_EQ(settings.VideoClientRect, (TRect{0, 0, c.VideoWidth, 320}));
    if (c.Strip) {
      EXPECT_EQ(layout.AdRect, (TRect{0, 320, c.VideoWidth, 355}));
      EXPECT_EQ(layout.AdImageRect, (TRect{0, 320, 370, 355}));
      EXPECT_EQ(settings.RealVideoHeight, 355);
    } else {
      EXPECT_TRUE(layout.AdRect.IsEmpty());
      EXPECT_EQ(settings.RealVideoHeight, 320);
    }
    EXPECT_EQ(layout.FixedWidthAdHeight(370), 35);
    EXPECT_EQ(layout.FixedWidthAdHeight(371), -1);
  }
}

// The service's numbers are clamped before they reach the strip.
TEST(AdvertisingStrip, TheServicesNumbersAreClamped) {
  TInnerMedia inner;
  std::vector<int> many(40, 99999);
  many[0] = -3;
  inner.InnerMedia_AD.SetADParameter(100000, many, 0);
  EXPECT_EQ(inner.InnerMedia_AD.ADHeight(), TInnerMedia_AD::csMostADHeight);
  const std::vector<int> widths = inner.InnerMedia_AD.ADWidthList();
  ASSERT_EQ(widths.size(), TInnerMedia_AD::csMostWidthCount);
  EXPECT_EQ(widths[0], 1);
  EXPECT_EQ(widths[1], TInnerMedia_AD::csMostADWidth);
  EXPECT_EQ(inner.InnerMedia_AD.PlayPauseTime(), 1000);
  inner.InnerMedia_AD.SetADParameter(-7, {63}, 2500);
  EXPECT_EQ(inner.InnerMedia_AD.ADHeight(), 0);
  EXPECT_EQ(inner.InnerMedia_AD.PlayPauseTime(), 2500);
}

// The slide shows 0, 1, 2, 0, ... and nothing without ads.
TEST(AdvertisingStrip, TheSlideShowsTheAdsInTurn) {
  std::mutex lock;
  std::vector<int> shown;
  TSlide slide(lock, [&](int Index) { shown.push_back(Index); });
  slide.Init(1000, 0);
  slide.Step();
  EXPECT_TRUE(shown.empty());
  slide.Init(1000, 3);
  for (int i = 0; i < 5; ++i) slide.Step();
  EXPECT_EQ(shown, (std::vector<int>{0, 1, 2, 0, 1}));
  // Fewer ads than the index reached: it starts over.
  slide.Init(1000, 1);
  slide.Step();
  EXPECT_EQ(shown.back(), 0);
}

// The strip as drawn: the ad's picture for the current width stretched over
// the picture's place, the background tiled to the right; in the frame it
// lies below the programme picture and nowhere else.
TEST(AdvertisingStrip, TheStripIsDrawnBelowThePictureWithItsBackgroundTiled) {
  TInnerMedia inner;
  TInnerMedia_AD& strip = inner.InnerMedia_AD;
  TInnerMedia_AD::TFrameGeometry g;
  g.ClientHeight = 100;
  g.FrameWidth = 200;
  g.FrameHeight = 120;
  g.ImageWidth = 80;
  g.BackgroundLeft = 80;
  strip.SetFrameGeometry(g);
  inner.CurrentADIndex = 1;
  auto item = std::make_unique<TInnerMedia_ADItem>();
  item->ADImageList = {Filled(10, 5, Qt::green), Filled(40, 10, Qt::red)};
  // Half its height in the strip: each copy 15 wide, 2 of them overlapping.
  QImage back = Filled(30, 40, Qt::blue);
  for (int y = 0; y < back.height(); ++y) back.setPixelColor(back.width() - 1, y, Qt::yellow);
  item->ADBackgroundImage = back;
  std::vector<std::unique_ptr<TInnerMedia_ADItem>> list;
  list.push_back(std::move(item));
  strip.SetADList(std::move(list));
  {
    std::lock_guard guard(strip.csADList);
    strip.OnShowImage(0);
  }
  TVideoFrameInnerMedia_AD snapshot;
  strip.Sample(snapshot);
  EXPECT_EQ(snapshot.Target, QRect(0, 100, 200, 20));
  QImage frame = Filled(200, 120, Qt::white);
  snapshot.Render(frame);
  EXPECT_EQ(frame.pixelColor(100, 50), QColor(Qt::white));
  EXPECT_EQ(frame.pixelColor(40, 110), QColor(Qt::red));
  EXPECT_EQ(frame.pixelColor(85, 110), QColor(Qt::blue));
  // The background repeats up to the frame's edge.
  int blueColumns = 0;
  for (int x = 80; x < 200; ++x)
    if (frame.pixelColor(x, 110).blue() > 200 && frame.pixelColor(x, 110).red() < 50) ++blueColumns;
  EXPECT_GT(blueColumns, 90);

  // Ads turned off: nothing more is drawn.
  strip.IfShowAD = false;
  auto other = std::make_unique<TInnerMedia_ADItem>();
  other->ADImageList = {Filled(4, 4, Qt::black), Filled(4, 4, Qt::black)};
  std::vector<std::unique_ptr<TInnerMedia_ADItem>> second;
  second.push_back(std::move(other));
  strip.SetADList(std::move(second));
  {
    std::lock_guard guard(strip.csADList);
    strip.OnShowImage(0);
  }
  TVideoFrameInnerMedia_AD after;
  strip.Sample(after);
  EXPECT_EQ(after.Picture.pixelColor(40, 10), QColor(Qt::red));
}

// The slide draws, the sampler copies and a new period goes on air, all at
// once: each takes its locks in the one order, none waits for good, and the
// strip stops when asked.
TEST(AdvertisingStrip, TheSlideTheSamplerAndANewPeriodGoOnTogether) {
  TInnerMedia inner;
  TInnerMedia_AD& strip = inner.InnerMedia_AD;
  TInnerMedia_AD::TFrameGeometry g;
  g.ClientHeight = 10;
  g.FrameWidth = 64;
  g.FrameHeight = 20;
  g.ImageWidth = 32;
  g.BackgroundLeft = 32;
  strip.SetFrameGeometry(g);
  inner.CurrentADIndex = 0;
  auto period = [](int Ads, QColor Colour) {
    std::vector<std::unique_ptr<TInnerMedia_ADItem>> list;
    for (int i = 0; i < Ads; ++i) {
      auto item = std::make_unique<TInnerMedia_ADItem>();
      item->ADImageList = {Filled(8, 4, Colour.darker(100 + 20 * i))};
      item->ADBackgroundImage = Filled(4, 4, Qt::gray);
      list.push_back(std::move(item));
    }
    return list;
  };
  strip.SetADList(period(3, Qt::red));
  strip.Play();
  std::atomic<bool> done{false};
  std::thread sampler([&] {
    TVideoFrameInnerMedia_AD snapshot;
    QImage frame = Filled(64, 20, Qt::white);
    while (!done) {
      strip.Sample(snapshot);
      snapshot.Render(frame);
    }
  });
  for (int i = 0; i < 300; ++i) {
    strip.SetADList(period(1 + i % 4, i % 2 ? Qt::blue : Qt::green));
    strip.Slide->Step();
    if (i % 50 == 0) {
      strip.Pause();
      strip.Play();
    }
  }
  done = true;
  sampler.join();
  TVideoFrameInnerMedia_AD last;
  strip.Sample(last);
  EXPECT_FALSE(last.Picture.isNull());
  strip.SafeStop();
  EXPECT_TRUE(QTest::qWaitFor([&] { return strip.IsSafeStopped(); }, 5000));
}

// Which period goes on air at a moment of the service's clock.
TEST(AdvertisingSchedule, ThePeriodOfThePresentGoesOnAirOnce) {
  const QDateTime nine = QDateTime(QDate(2026, 3, 2), QTime(9, 0), Qt::UTC);
  auto schedule = [&](bool FirstOnAir, bool SecondOnAir) {
    auto a = std::make_shared<TPublishADPeriodOfTime>();
    a->StartDateTime = nine;
    a->EndDateTime = nine.addSecs(3600);
    a->IfPushedAD = FirstOnAir;
    auto b = std::make_shared<TPublishADPeriodOfTime>();
    b->StartDateTime = nine.addSecs(3600);
    b->EndDateTime = nine.addSecs(7200);
    b->IfPushedAD = SecondOnAir;
    return std::vector<TPublisedADList::TPeriod>{a, b};
  };
  const struct {
    const char* Case;
    int MinutesAfterNine;
    bool FirstOnAir;
    bool SecondOnAir;
    int Index;
  } cases[] = {
      {"before both", -1, false, false, -1},
      {"in the first", 30, false, false, 0},
      {"at ten, the first not yet on air", 60, false, false, 0},
      {"at ten, the first already on air", 60, true, false, 1},
      {"in the second", 90, true, false, 1},
      {"the second on air too", 90, true, true, -1},
      {"after both", 150, false, false, -1},
  };
  QTemporaryDir dir;
  TPublisedADList list(dir.path(), false);
  for (const auto& c : cases) {
    list.Replace(schedule(c.FirstOnAir, c.SecondOnAir));
    EXPECT_EQ(list.CurrentPeriodToPush(nine.addSecs(c.MinutesAfterNine * 60)), c.Index) << c.Case;
  }
}

// A cached image's name says nothing of what the service called it; its
// address is http or https, or there is none.
TEST(AdvertisingSchedule, CachedNamesStayInTheCacheAndAddressesAreWebAddresses) {
  QTemporaryDir dir;
  TPublisedADList list(dir.filePath("cache"), false);
  const char* hostile[][2] = {{"..", "../../etc/passwd"}, {"/", "/etc/passwd"},
                              {"a", "..\\\\..\\\\x"},     {"", ""},
                              {"a/../..", "b"},           {"\\n", "./."}};
  for (const auto& h : hostile) {
    const QString local = list.LocalPathFor(QString::fromUtf8(h[0]), QString::fromUtf8(h[1]));
    EXPECT_EQ(QFileInfo(local).absolutePath(), dir.filePath("cache")) << h[0] << " " << h[1];
    EXPECT_FALSE(QFileInfo(local).fileName().contains(QStringLiteral("..")));
  }
  EXPECT_NE(list.LocalPathFor("a", "b"), list.LocalPathFor("a/b", ""));
  EXPECT_EQ(TPublisedADList::ImageUrl("http://h:1/AD/", "a1", "w0.png"),
            QStringLiteral("http://h:1/AD/a1/w0.png"));
  EXPECT_FALSE(TPublisedADList::ImageUrl("https://h/AD", "a1", "w0.png").isEmpty());
  EXPECT_FALSE(TPublisedADList::ImageUrl("http://h/AD", "春季广告", "横幅 1.png").isEmpty());
  for (const char* base : {"file:///etc", "ftp://h/AD", "javascript:alert(1)", "", "h/AD"})
    EXPECT_TRUE(TPublisedADList::ImageUrl(base, "a1", "w0.png").isEmpty()) << base;
}

}  // namespace
