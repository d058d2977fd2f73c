#include <gtest/gtest.h>

#include <QDir>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "ProgrammeFile.h"
#include "ChildProcess.h"
#include "MediaProbe.h"
#include "common/components/drawing/uVideoLogo.h"
#include "common/params/uSystemParameter.h"
#include "entity/media/datetime/uMediaObject_DateTime.h"
#include "entity/media/label/uMediaObject_Label.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "entity/media/scrolltext/uMediaObject_ScrollText.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "entity/programme/uScenePage.h"

namespace {

// The whiteboard's colour: whatever is not it was drawn by a media.
const QRgb kBoard = qRgb(0, 255, 0);

QStringList ThreePictures(const QTemporaryDir& Dir) {
  QStringList paths;
  const QColor colours[] = {Qt::red, QColor(0, 0, 255), QColor(255, 255, 0)};
  for (int i = 0; i < 3; ++i) {
    QImage image(64, 48, QImage::Format_RGB32);
    image.fill(colours[i]);
    paths << Dir.filePath(QStringLiteral("slide%1.png").arg(i));
    image.save(paths.last());
  }
  return paths;
}

bool WriteProgramme(const QString& File, const std::function<void(TScenePage&)>& Shape) {
  return WriteOnePageProgramme(File, 0x00FF00, Shape);
}

// How many pixels of Rect are not the whiteboard.
int Drawn(const QImage& Frame, const QRect& Rect) {
  int n = 0;
  for (int y = Rect.top(); y <= Rect.bottom(); ++y)
    for (int x = Rect.left(); x <= Rect.right(); ++x)
      n += (Frame.pixel(x, y) | 0xFF000000) != kBoard;
  return n;
}

TEST(AllKindsCli, RenderDrawsEveryTextAndPictureKind) {
  QTemporaryDir dir;
  const QStringList slides = ThreePictures(dir);
  const struct {
    const char* Kind;
    QRect Rect;
  } kinds[] = {
      {"TMediaObject_Text", QRect(10, 300, 200, 40)},
      {"TMediaObject_ScrollText", QRect(10, 70, 300, 28)},
      {"TMediaObject_RollText", QRect(10, 120, 200, 40)},
      {"TMediaObject_DateTime", QRect(10, 180, 200, 40)},
      // A label keeps none of its fields in the file (older programs read it
      // so): it comes back with its caption empty at its default place.
      {"TMediaObject_Label", QRect(10, 10, 100, 20)},
      {"TMediaObject_PIC", QRect(330, 10, 120, 90)},
      {"TMediaObject_PICEx", QRect(330, 120, 160, 120)},
  };
  const QString project = dir.filePath("kinds.cyp");
  ASSERT_TRUE(WriteProgramme(project, [&](TScenePage& page) {
    AddPageMedia<TMediaObject_Text>(page, kinds[0].Kind, kinds[0].Rect).Text = QStringLiteral("文字");
    AddPageMedia<TMediaObject_ScrollText>(page, kinds[1].Kind, kinds[1].Rect).FCaption =
        QStringLiteral("滚动的文字");
    auto& roll = AddPageMedia<TMediaObject_RollText>(page, kinds[2].Kind, kinds[2].Rect);
    roll.TextList.Strings = {QStringLiteral("第一屏"), QStringLiteral("第二屏")};
    roll.Text = roll.TextList.Strings.first();
    AddPageMedia<TMediaObject_DateTime>(page, kinds[3].Kind, kinds[3].Rect).DateTimeFormat =
        QStringLiteral("x年x月x日");
    AddPageMedia<TMediaObject_Label>(page, kinds[4].Kind, kinds[4].Rect).Caption = QStringLiteral("标签");
    AddPageMedia<TMediaObject_PIC>(page, kinds[5].Kind, kinds[5].Rect).PICPath = slides[0];
    auto& show = AddPageMedia<TMediaObject_PICEx>(page, kinds[6].Kind, kinds[6].Rect);
    for (const QString& path : slides) show.ImageExList.Add().ImagePath = path;
  }));
  const QString png = dir.filePath("frame.png");
  TChildProcess cli;
  ASSERT_TRUE(cli.Start(CADMYRA_CLI_PATH, {"render", project, "-o", png}));
  ASSERT_TRUE(cli.WaitFinished(60000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  const QImage frame = QImage(png).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(frame.isNull());
  for (const auto& k : kinds) {
    const QRect rect = k.Rect.intersected(frame.rect());
    // Texts cover part of their box; pictures all of it.
    EXPECT_GT(Drawn(frame, rect), rect.width() * rect.height() / 20) << k.Kind << " left blank";
  }
  EXPECT_EQ(Drawn(frame, QRect(520, 300, 100, 100)), 0) << "drawn where no media is";
}

TEST(AllKindsCli, ARecordingShowsTheScrollMovingAndTheSlideshowChanging) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  QTemporaryDir dir;
  const QStringList slides = ThreePictures(dir);
  const QRect scrollRect(20, 20, 400, 40);
  const QRect showRect(240, 150, 192, 144);
  const QString project = dir.filePath("motion.cyp");
  ASSERT_TRUE(WriteProgramme(project, [&](TScenePage& page) {
    auto& scroll = AddPageMedia<TMediaObject_ScrollText>(page, "TMediaObject_ScrollText", scrollRect);
    scroll.FCaption = QStringLiteral("走马灯文字向左移动");
    scroll.BackGroundColor = 0xFFFFFF;
    auto& show = AddPageMedia<TMediaObject_PICEx>(page, "TMediaObject_PICEx", showRect);
    for (const QString& path : slides) show.ImageExList.Add().ImagePath = path;
    show.AutoModel = true;
    // Counted from each advance, transition included: two seconds leave each
    // picture standing for about one.
    show.AutoModel_PauseTime = 2;
    show.EnableEffect = true;
  }));
  const QString out = dir.filePath("motion.wmv");
  TChildProcess cli;
  ASSERT_TRUE(
      cli.Start(CADMYRA_CLI_PATH, {"record", project, "--seconds", "9", "--no-audio", "-o", out}));
  ASSERT_TRUE(cli.WaitFinished(120000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();

  // Ten frames a second, as stills.
  ASSERT_TRUE(MediaProbe::Run(
      "ffmpeg", {"-v", "error", "-i", out, "-vf", "fps=10", dir.filePath("f%03d.png")}, nullptr,
      nullptr, 120000));
  const QStringList stills = QDir(dir.path()).entryList({"f*.png"}, QDir::Files, QDir::Name);
  ASSERT_GE(stills.size(), 80);
  QImage previousScroll;
  int scrollChanges = 0;
  QStringList slideSeen;  // the pure colours in the order they stood
  QStringList timeline;   // every still's reading, for the failure message
  int mixed = 0;
  for (const QString& name : stills) {
    const QImage frame = QImage(dir.filePath(name)).convertToFormat(QImage::Format_RGB32);
    const QImage scroll = frame.copy(scrollRect);
    if (!previousScroll.isNull() && scroll != previousScroll) ++scrollChanges;
    previousScroll = scroll;
    // The slideshow's picture: classify the centre of its rectangle.
    // Read over a small square: the encoder leaves a pixel here and there
    // off by more than a colour's worth after a transition.
    auto average = [&](QPoint Centre) {
      int r = 0, g = 0, b = 0, n = 0;
      for (int y = -5; y <= 5; ++y)
        for (int x = -5; x <= 5; ++x) {
          const QColor p = frame.pixelColor(Centre + QPoint(x, y));
          r += p.red();
          g += p.green();
          b += p.blue();
          ++n;
        }
      return QColor(r / n, g / n, b / n);
    };
    const QColor c = average(showRect.center());
    const QColor corner = average(showRect.topLeft() + QPoint(12, 12));
    auto pure = [](const QColor& x) -> QString {
      if (x.red() > 180 && x.green() < 90 && x.blue() < 90) return "red";
      if (x.blue() > 180 && x.red() < 90 && x.green() < 90) return "blue";
      if (x.red() > 180 && x.green() > 180 && x.blue() < 110) return "yellow";
      return {};
    };
    const QString now = pure(c);
    timeline << (now.isEmpty() || pure(corner) != now ? c.name() + "/" + corner.name() : now);
    if (now.isEmpty() || pure(corner) != now) {
      ++mixed;  // a transition frame
    } else if (slideSeen.isEmpty() || slideSeen.last() != now) {
      slideSeen << now;
    }
  }
  // The text moves in (nearly) every tenth of a second.
  EXPECT_GT(scrollChanges, int(stills.size()) * 3 / 4);
  // Three pictures one after another, then round again, with transitions.
  ASSERT_GE(slideSeen.size(), 3) << timeline.join(' ').toStdString();
  EXPECT_EQ(slideSeen.mid(0, 3), (QStringList{"red", "blue", "yellow"}))
      << timeline.join(' ').toStdString();
  EXPECT_GT(mixed, 3) << "no transition frames were recorded";
}

}  // namespace

// The program's mark stands 10 pixels from the top-right corner of the
// recorded picture, over whatever the page has there.
TEST(AllKindsCli, TheProgramsMarkIsInTheTopRightCornerOfTheRecording) {
  if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
    GTEST_SKIP() << m.toStdString();
  QTemporaryDir dir;
  const QString project = dir.filePath("mark.cyp");
  ASSERT_TRUE(WriteProgramme(project, [](TScenePage&) {}));
  const QString out = dir.filePath("mark.wmv");
  TChildProcess cli;
  ASSERT_TRUE(
      cli.Start(CADMYRA_CLI_PATH, {"record", project, "--seconds", "2", "--no-audio", "-o", out}));
  ASSERT_TRUE(cli.WaitFinished(60000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  const QString still = dir.filePath("last.png");
  ASSERT_TRUE(MediaProbe::Run("ffmpeg", {"-v", "error", "-ss", "1", "-i", out, "-frames:v", "1", still},
                              nullptr, nullptr, 60000));
  const QImage frame = QImage(still).convertToFormat(QImage::Format_RGB32);
  ASSERT_FALSE(frame.isNull());
  const QImage logo = TVideoLogo::Picture();
  const QPoint at(frame.width() - logo.width() - 10, 10);
  // Mean difference per channel over the mark's size at Origin; the
  // encoder blurs the mark's one-pixel strokes.
  auto difference = [&](QPoint Origin, const std::function<QRgb(int, int)>& Expected) {
    double sum = 0;
    for (int y = 0; y < logo.height(); ++y)
      for (int x = 0; x < logo.width(); ++x) {
        const QRgb got = frame.pixel(Origin + QPoint(x, y));
        const QRgb want = Expected(x, y);
        sum += std::abs(qRed(got) - qRed(want)) + std::abs(qGreen(got) - qGreen(want)) +
               std::abs(qBlue(got) - qBlue(want));
      }
    return sum / (3.0 * logo.width() * logo.height());
  };
  const auto mark = [&](int x, int y) { return logo.pixel(x, y); };
  const auto page = [](int, int) { return kBoard; };
  EXPECT_LT(difference(at, mark), 30);
  EXPECT_GT(difference(at, page), 100);
  // Beside and below the mark, the page as it is.
  EXPECT_LT(difference(at - QPoint(logo.width() + 10, 0), page), 20);
  EXPECT_LT(difference(at + QPoint(0, logo.height() + 10), page), 20);
}
