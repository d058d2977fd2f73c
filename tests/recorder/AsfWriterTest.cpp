#include <gtest/gtest.h>

#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <algorithm>

#include "MediaProbe.h"
#include "SyntheticMedia.h"
#include "platform/av/uAsfWriter.h"
#include "platform/av/uIAsfStreamSink.h"
#include "platform/av/uPictureFit.h"

namespace {

TAsfWriterProfile SmallProfile(const QString& file) {
  TAsfWriterProfile p;
  p.FileName = file;
  p.Width = 320;
  p.Height = 240;
  p.VideoBitRate = 300000;
  p.KeyFrameSpacing = 10000000;  // 1 s
  p.SampleRate = 22050;
  p.Channels = 2;
  p.AudioBitRate = 32000;
  return p;
}

constexpr std::int64_t kFrame = 333333;  // 30 frames per second in 100 ns

}  // namespace

TEST(AsfWriter, WritesAudioAsStreamOneAndVideoAsStreamTwoWithRisingTimes) {
  const QString missing = MediaProbe::MissingTools({"ffprobe", "ffmpeg"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  QTemporaryDir dir;
  const QString file = dir.filePath("w.wmv");
  TAsfWriter writer;
  ASSERT_TRUE(writer.Open(SmallProfile(file)).Ok());
  const int audioBlock = 2205;  // 100 ms
  int audioWritten = 0;
  for (int i = 0; i < 90; ++i) {
    const std::int64_t t = i * kFrame;
    ASSERT_TRUE(writer.WriteVideoFrame(SyntheticMedia::MovingSquare(400, 300, i), t).Ok());
    while (std::int64_t(audioWritten) * 10000000 / 22050 <= t) {
      auto tone = SyntheticMedia::Tone(22050, 2, audioBlock, 440, audioWritten);
      ASSERT_TRUE(writer.WriteAudio(tone.data(), audioBlock, 0).Ok());
      audioWritten += audioBlock;
    }
  }
  ASSERT_TRUE(writer.Finish().Ok());

  double duration = 0;
  const auto streams = MediaProbe::Streams(file, &duration);
  ASSERT_EQ(streams.size(), 2u);
  EXPECT_EQ(streams[0].Codec, "wmav2");
  EXPECT_EQ(streams[0].SampleRate, 22050);
  EXPECT_EQ(streams[0].Channels, 2);
  EXPECT_EQ(streams[1].Codec, "wmv2");
  EXPECT_EQ(streams[1].Width, 320);
  EXPECT_EQ(streams[1].Height, 240);
  EXPECT_NEAR(duration, 3.0, 0.5);
  EXPECT_EQ(MediaProbe::DecodeErrors(file), "");

  const auto packets = MediaProbe::Packets(file);
  double last = -1;
  int video = 0, keys = 0;
  for (const auto& p : packets) {
    if (p.Type != "video") continue;
    EXPECT_GT(p.Pts, last);
    last = p.Pts;
    ++video;
    keys += p.Key;
  }
  EXPECT_EQ(video, 90);
  EXPECT_GE(keys, 3);  // one at least every second of the three
}

namespace {

// Keeps what a writer hands to the live side.
class TCollectingSink : public IAsfStreamSink {
 public:
  void AsfHeader(const QByteArray& header) override { Header = header; }
  void AsfPacket(const TAsfDataPacket& packet) override { Packets.push_back(packet); }
  void AsfEnd() override { Ended = true; }

  QByteArray Header;
  std::vector<TAsfDataPacket> Packets;
  bool Ended = false;
};

}  // namespace

// A viewer who joins at a key-frame packet must see that key frame first,
// even when the same packet also carries the last frames before it.
TEST(AsfWriter, StreamPacketsMatchTheFileAndJoinPacketsStartWithTheKeyFrame) {
  const QString missing = MediaProbe::MissingTools({"ffprobe"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  QTemporaryDir dir;
  TCollectingSink sink;
  TAsfWriter writer(&sink);
  TAsfWriterProfile profile = SmallProfile(dir.filePath("file.wmv"));
  profile.VideoBitRate = 2500000;  // small frames: several share a packet
  ASSERT_TRUE(writer.Open(profile).Ok());
  for (int i = 0; i < 150; ++i) {
    QImage frame(320, 240, QImage::Format_RGB32);
    frame.fill(QColor(20, 40, 60));  // a still picture: tiny predicted frames
    ASSERT_TRUE(writer.WriteVideoFrame(frame, i * kFrame).Ok());
    ASSERT_TRUE(writer.WriteSilence(735, i * kFrame).Ok());
  }
  ASSERT_TRUE(writer.Finish().Ok());
  ASSERT_TRUE(sink.Ended);
  ASSERT_FALSE(sink.Header.isEmpty());

  // The packets are the file's packets.
  QFile file(profile.FileName);
  ASSERT_TRUE(file.open(QIODevice::ReadOnly));
  const QByteArray bytes = file.readAll();
  const int packetSize = sink.Packets.front().Data.size();
  for (std::size_t i = 0; i < sink.Packets.size(); ++i)
    ASSERT_EQ(bytes.mid(sink.Header.size() + qsizetype(i) * packetSize, packetSize),
              sink.Packets[i].Data)
        << i;

  int keys = 0, rebuilt = 0;
  for (std::size_t k = 1; k < sink.Packets.size(); ++k) {
    const TAsfDataPacket& join = sink.Packets[k];
    if (!join.KeyFrameStart) continue;
    ++keys;
    ASSERT_EQ(join.JoinData.size(), join.Data.size());
    rebuilt += join.JoinData != join.Data;
    // The stream as a viewer joining here receives it.
    QByteArray stream = sink.Header + join.JoinData;
    for (std::size_t i = k + 1; i < sink.Packets.size(); ++i) stream += sink.Packets[i].Data;
    const QString viewerFile = dir.filePath(QString("join%1.wmv").arg(k));
    QFile out(viewerFile);
    ASSERT_TRUE(out.open(QIODevice::WriteOnly));
    out.write(stream);
    out.close();
    const auto frames = MediaProbe::Frames(viewerFile, 40);
    const MediaProbe::TFrame* first = nullptr;
    for (const auto& f : frames)
      if (f.Type == "video") {
        first = &f;
        break;
      }
    ASSERT_NE(first, nullptr) << k;
    EXPECT_TRUE(first->Key) << "joined at packet " << k;
  }
  EXPECT_GE(keys, 4);     // one each second
  EXPECT_GE(rebuilt, 1);  // and some shared a packet with earlier frames
}

// Under load the sampler's first ticks come late and later ones on time; a
// player that guesses the frame rate from the first frames must still find
// every later frame on a time of its own.
TEST(AsfWriter, IrregularFrameTimesKeepASteadyRateThatDecodesCleanly) {
  const QString missing = MediaProbe::MissingTools({"ffprobe", "ffmpeg"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  QTemporaryDir dir;
  const QString file = dir.filePath("steady.wmv");
  TAsfWriter writer;
  ASSERT_TRUE(writer.Open(SmallProfile(file)).Ok());
  std::vector<std::int64_t> times;
  std::int64_t t = 4900000;
  for (int i = 0; i < 40; ++i) times.push_back(t += 600000);  // 60 ms apart
  for (int i = 0; i < 100; ++i) times.push_back(t += i % 9 == 4 ? 450000 : 300000);
  times.push_back(t + 50000);      // 5 ms after its predecessor
  times.push_back(t - 1000000);    // going back
  times.push_back(t += 6000000);   // after a sampler held up for 0.6 s
  times.push_back(t += 60000000);  // after a pause of 6 s
  for (int i = 0; i < 10; ++i) times.push_back(t += kFrame);
  int index = 0;
  for (std::int64_t time : times) {
    ASSERT_TRUE(writer.WriteVideoFrame(SyntheticMedia::MovingSquare(320, 240, index++), time).Ok());
    const std::int64_t from = std::max<std::int64_t>(0, writer.AudioEndTime());
    const int silence = int((time + kFrame - from) * 22050 / 10000000);
    if (silence > 0) {
      ASSERT_TRUE(writer.WriteSilence(silence, from).Ok());
    }
  }
  const std::int64_t merged = writer.VideoFramesMerged();
  const std::int64_t written = writer.VideoFramesWritten();
  const std::int64_t repeated = writer.VideoFramesRepeated();
  ASSERT_TRUE(writer.Finish().Ok());
  EXPECT_GE(merged, 2);
  EXPECT_GE(repeated, 30);  // the first 40 frames came nearly two slots apart
  EXPECT_EQ(written - repeated + merged, std::int64_t(times.size()));

  EXPECT_EQ(MediaProbe::DecodeErrors(file), "");
  std::vector<double> pts;
  for (const auto& p : MediaProbe::Packets(file))
    if (p.Type == "video") pts.push_back(p.Pts);
  ASSERT_EQ(std::int64_t(pts.size()), written);
  int longFrames = 0;
  for (std::size_t i = 1; i < pts.size(); ++i) {
    const double step = pts[i] - pts[i - 1];
    if (step > 5.0) {
      ++longFrames;
      continue;
    }
    // One frame slot of the nominal 30 a second, in whole milliseconds.
    EXPECT_GE(step, 0.0325) << i;
    EXPECT_LE(step, 0.0345) << i;
  }
  EXPECT_EQ(longFrames, 1);
}

// A page that does not move gives equal pictures in new buffers tick after
// tick; they are encoded without a new colour conversion, and the file
// still shows each picture where it was given.
TEST(AsfWriter, EqualPicturesSkipTheConversionAndTheFileStillShowsEachPicture) {
  const QString missing = MediaProbe::MissingTools({"ffprobe", "ffmpeg"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  QTemporaryDir dir;
  const QString file = dir.filePath("still.wmv");
  TAsfWriter writer;
  ASSERT_TRUE(writer.Open(SmallProfile(file)).Ok());
  auto plain = [](QColor colour, QSize size = QSize(320, 240)) {
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
  };
  const struct {
    QImage Picture;
    int Count;
  } runs[] = {
      {plain(Qt::red), 10},
      {plain(Qt::blue), 10},
      // The same colour at another size is scaled, never taken as equal.
      {plain(Qt::blue, QSize(160, 120)), 1},
      {plain(Qt::green), 9},
  };
  int index = 0;
  for (const auto& run : runs) {
    for (int i = 0; i < run.Count; ++i) {
      const QImage fresh = run.Picture.copy();  // a new buffer every tick
      ASSERT_TRUE(writer.WriteVideoFrame(fresh, std::int64_t(index++) * kFrame).Ok());
    }
  }
  const std::int64_t unchanged = writer.VideoFramesUnchanged();
  ASSERT_TRUE(writer.Finish().Ok());
  EXPECT_EQ(unchanged, 9 + 9 + 0 + 8);
  EXPECT_EQ(MediaProbe::DecodeErrors(file), "");

  // The last frame of each run, decoded, has that run's colour.
  const struct {
    int Frame;
    QRgb Colour;
  } checks[] = {{9, qRgb(255, 0, 0)}, {19, qRgb(0, 0, 255)}, {29, qRgb(0, 255, 0)}};
  for (const auto& check : checks) {
    SCOPED_TRACE(check.Frame);
    const QString still = dir.filePath(QStringLiteral("f%1.png").arg(check.Frame));
    ASSERT_TRUE(MediaProbe::Run(
        "ffmpeg",
        {"-v", "error", "-i", file, "-vf", QStringLiteral("select=eq(n\\,%1)").arg(check.Frame),
         "-frames:v", "1", still},
        nullptr));
    const QColor got = QImage(still).pixelColor(160, 120);
    const QColor want(check.Colour);
    EXPECT_NEAR(got.red(), want.red(), 24) << got.name().toStdString();
    EXPECT_NEAR(got.green(), want.green(), 24) << got.name().toStdString();
    EXPECT_NEAR(got.blue(), want.blue(), 24) << got.name().toStdString();
  }
}

TEST(PictureFit, KeepsTheSourcesProportionsInsideTheFrameUnlessStretched) {
  const struct {
    const char* Name;
    QSize Source;
    QSize Target;
    bool Stretch;
    QRect Expected;
  } cases[] = {
      {"same shape", {640, 480}, {320, 240}, false, {0, 0, 320, 240}},
      // The old default pair: a 576×480 panel into 550×320 video.
      {"taller page: bars left and right", {576, 480}, {550, 320}, false, {82, 0, 384, 320}},
      {"wider page: bars above and below", {800, 200}, {320, 240}, false, {0, 80, 320, 80}},
      {"stretched on request", {576, 480}, {550, 320}, true, {0, 0, 550, 320}},
      // Sizes rounded to multiples of 4 by the size calculator.
      {"calculator's pair", {576, 332}, {550, 320}, false, {0, 0, 550, 320}},
      {"empty source", {0, 0}, {320, 240}, false, {0, 0, 320, 240}},
      {"sliver of a page", {4000, 2}, {320, 240}, false, {0, 118, 320, 2}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    const QRect got = TPictureFit::Fit(c.Source, c.Target, c.Stretch);
    EXPECT_EQ(got, c.Expected);
    EXPECT_TRUE(QRect(QPoint(0, 0), c.Target).contains(got));
    EXPECT_EQ(got.left() % 2 + got.top() % 2 + got.width() % 2 + got.height() % 2, 0);
  }
}

// A white page of another shape is recorded whole between black bars; the
// same page with Stretch set fills the frame.
TEST(AsfWriter, APageOfOtherProportionsIsLetterboxedUnlessStretched) {
  const QString missing = MediaProbe::MissingTools({"ffprobe", "ffmpeg"});
  if (!missing.isEmpty()) GTEST_SKIP() << missing;
  const struct {
    const char* Name;
    QSize Page;
    bool Stretch;
    QRect White;  // in the 320×240 video
  } cases[] = {
      {"tall page", {240, 240}, false, {40, 0, 240, 240}},
      {"wide page", {640, 240}, false, {0, 60, 320, 120}},
      {"tall page stretched", {240, 240}, true, {0, 0, 320, 240}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    QTemporaryDir dir;
    const QString file = dir.filePath("page.wmv");
    TAsfWriterProfile profile = SmallProfile(file);
    profile.Stretch = c.Stretch;
    TAsfWriter writer;
    ASSERT_TRUE(writer.Open(profile).Ok());
    QImage page(c.Page, QImage::Format_RGB32);
    page.fill(Qt::white);
    for (int i = 0; i < 5; ++i)
      ASSERT_TRUE(writer.WriteVideoFrame(page.copy(), std::int64_t(i) * kFrame).Ok());
    ASSERT_TRUE(writer.Finish().Ok());
    const QString still = dir.filePath("still.png");
    ASSERT_TRUE(MediaProbe::Run("ffmpeg", {"-v", "error", "-i", file, "-frames:v", "1", still},
                                nullptr));
    const QImage got(still);
    ASSERT_EQ(got.size(), QSize(320, 240));
    // Where the white reaches along the middle row and the middle column;
    // the encoder blurs an edge by a pixel or two.
    auto bright = [&](int x, int y) { return qGray(got.pixel(x, y)) > 128; };
    int left = 0, right = 319, top = 0, bottom = 239;
    while (left < 319 && !bright(left, 120)) ++left;
    while (right > 0 && !bright(right, 120)) --right;
    while (top < 239 && !bright(160, top)) ++top;
    while (bottom > 0 && !bright(160, bottom)) --bottom;
    EXPECT_NEAR(left, c.White.left(), 2);
    EXPECT_NEAR(right, c.White.right(), 2);
    EXPECT_NEAR(top, c.White.top(), 2);
    EXPECT_NEAR(bottom, c.White.bottom(), 2);
    EXPECT_LT(qGray(got.pixel(0, 0)), c.Stretch ? 256 : 40) << "the bars are black";
    if (!c.Stretch && c.White.left() > 0) EXPECT_LT(qGray(got.pixel(5, 120)), 40);
    if (!c.Stretch && c.White.top() > 0) EXPECT_LT(qGray(got.pixel(160, 5)), 40);
  }
}
