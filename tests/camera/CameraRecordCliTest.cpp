#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <functional>

#include "ProgrammeFile.h"
#include "ChildProcess.h"
#include "MediaProbe.h"
#include "common/params/uSystemParameter.h"
#include "entity/media/camera/uMediaObject_Camera.h"
#include "entity/programme/uScenePage.h"

namespace {

// The camera's rectangle on the page: the stand-in's own size, so no pixel
// is resampled.
const QRect kCamera(160, 120, 320, 240);
const QColor kPicture(255, 128, 0);  // the background picture: orange
const QColor kBoard(128, 128, 128);

bool WriteProgramme(const QString& File, const std::function<void(TMediaObject_Camera&)>& Shape) {
  return WriteOnePageProgramme(File, 0x808080, [&](TScenePage& Page) {
    Shape(AddPageMedia<TMediaObject_Camera>(Page, "TMediaObject_Camera", kCamera));
  });
}

bool Near(const QColor& A, const QColor& B, int Tolerance = 40) {
  return std::abs(A.red() - B.red()) <= Tolerance && std::abs(A.green() - B.green()) <= Tolerance &&
         std::abs(A.blue() - B.blue()) <= Tolerance;
}

// Records the project for a few seconds with two stand-in cameras and
// returns the last stills, two a second.
std::vector<QImage> Record(const QTemporaryDir& Dir, const QString& Project) {
  const QString out = Dir.filePath("camera.wmv");
  TChildProcess cli;
  EXPECT_TRUE(cli.Start(CADMYRA_CLI_PATH,
                        {"record", Project, "--seconds", "5", "--no-audio", "-o", out},
                        {{"CADMYRA_STANDIN_CAMERAS", "2"}}));
  EXPECT_TRUE(cli.WaitFinished(120000));
  EXPECT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  // A Windows Media file with its picture in wmv2 (and, without sound, a
  // silent sound track).
  bool video = false;
  for (const MediaProbe::TStream& stream : MediaProbe::Streams(out))
    if (stream.Type == QLatin1String("video")) {
      video = true;
      EXPECT_EQ(stream.Codec, QStringLiteral("wmv2"));
      EXPECT_EQ(stream.Width, 640);
    }
  EXPECT_TRUE(video);
  EXPECT_TRUE(MediaProbe::Run("ffmpeg",
                              {"-v", "error", "-i", out, "-vf", "fps=2", Dir.filePath("s%03d.png")},
                              nullptr, nullptr, 120000));
  std::vector<QImage> stills;
  for (const QString& name : QDir(Dir.path()).entryList({"s*.png"}, QDir::Files, QDir::Name))
    stills.push_back(QImage(Dir.filePath(name)).convertToFormat(QImage::Format_RGB32));
  // The last three: well after the pre-roll and the skipped samples.
  if (stills.size() > 3) stills.erase(stills.begin(), stills.end() - 3);
  return stills;
}

struct TReading {
  int Key = 0;      // pixels still the key colour
  int Square = 0;   // pixels of the square's colour
  int Picture = 0;  // pixels of the background picture
  int Pixels = 0;
};

TReading Read(const QImage& Still, const QColor& Key, const QColor& Square) {
  TReading r;
  // A margin of a few pixels: the encoder smears the edges.
  for (int y = kCamera.top() + 4; y <= kCamera.bottom() - 4; ++y)
    for (int x = kCamera.left() + 4; x <= kCamera.right() - 4; ++x) {
      const QColor c(Still.pixel(x, y));
      ++r.Pixels;
      r.Key += Near(c, Key);
      r.Square += Near(c, Square);
      r.Picture += Near(c, kPicture);
    }
  return r;
}

class CameraRecordCli : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
      GTEST_SKIP() << m.toStdString();
  }
  QTemporaryDir Dir;
};

TEST_F(CameraRecordCli, APlainCameraShowsTheSecondDeviceItIsBoundTo) {
  const QString project = Dir.filePath("plain.cyp");
  ASSERT_TRUE(
      WriteProgramme(project, [](TMediaObject_Camera& camera) { camera.CameraDeviceIndex = 1; }));
  const std::vector<QImage> stills = Record(Dir, project);
  ASSERT_FALSE(stills.empty());
  for (const QImage& still : stills) {
    // The second stand-in: blue backdrop, a yellow square.
    const TReading r = Read(still, QColor(0, 0, 255), QColor(255, 255, 0));
    EXPECT_GT(r.Key, r.Pixels / 2);
    EXPECT_GT(r.Square, 80 * 80 / 2);
    EXPECT_TRUE(Near(QColor(still.pixel(20, 20)), kBoard)) << "the page around it";
  }
}

TEST_F(CameraRecordCli, TheKeyGivesWayToTheBackgroundPictureAndTheSquareStays) {
  QImage picture(64, 48, QImage::Format_RGB32);
  picture.fill(kPicture);
  const QString picturePath = Dir.filePath("backdrop.png");
  ASSERT_TRUE(picture.save(picturePath));
  const QString project = Dir.filePath("keyed.cyp");
  ASSERT_TRUE(WriteProgramme(project, [&](TMediaObject_Camera& camera) {
    camera.CameraDeviceIndex = 0;
    camera.EnableVirtualBackground = true;
    camera.IsBackgroundTransparence = false;
    camera.BackgroundImagePath = picturePath;
    camera.SourceImage_BackColor = 0x00FF00;
    camera.SourceImage_BackColorDriftVal = 80;
  }));
  const std::vector<QImage> stills = Record(Dir, project);
  ASSERT_FALSE(stills.empty());
  for (const QImage& still : stills) {
    // The first stand-in: a red square over green; green is the key.
    const TReading r = Read(still, QColor(0, 255, 0), QColor(255, 0, 0));
    EXPECT_LT(r.Key, r.Pixels / 100) << "the key colour is left";
    EXPECT_GT(r.Picture, r.Pixels / 2) << "the picture is not where the key was";
    EXPECT_GT(r.Square, 80 * 80 / 2) << "the square is gone";
    EXPECT_TRUE(Near(QColor(still.pixel(20, 20)), kBoard)) << "the page around it";
  }
}

// A project from a computer with more cameras: loaded, its camera is
// offline, and written again it is the same file to the byte.
TEST(CameraSaveCli, AProjectWhoseCameraIsGoneSavesByteIdentical) {
  QTemporaryDir dir;
  const QString project = dir.filePath("gone.cyp");
  ASSERT_TRUE(WriteProgramme(project, [&](TMediaObject_Camera& camera) {
    camera.CameraDeviceIndex = 4;
    camera.EnableVirtualBackground = true;
    camera.IsBackgroundTransparence = true;
    camera.SourceImage_BackColor = 0x123456;
    camera.SourceImage_BackColorDriftVal = 17;
  }));
  QFile file(project);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray before = file.readAll();
  file.close();
  TChildProcess cli;
  ASSERT_TRUE(
      cli.Start(CADMYRA_CLI_PATH, {"save", project, project}, {{"CADMYRA_STANDIN_CAMERAS", "1"}}));
  ASSERT_TRUE(cli.WaitFinished(60000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  EXPECT_EQ(file.readAll(), before);
}

}  // namespace
