// Records a busy page through the program's own pipeline and reports the
// CPU time spent per second of video, beside an ffmpeg command line that
// composes and encodes the same picture with the same codecs.
//
//   bench_record [SECONDS] [OUT_DIR]

#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <QDir>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <memory>
#include <vector>

#include "business/show/uShowAndDesignControl.h"
#include "business/show/uShowControl.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uISampledMedia.h"
#include "entity/designed/uISampledPage.h"
#include "entity/designed/uVideoFrameMedia.h"

namespace {

constexpr int kWidth = 548, kHeight = 320, kBoxes = 24, kFrameRate = 30;
const QString kBoxClass = QStringLiteral("TVideoFrameMedia_BenchBox");

// A moving, half-transparent box with a caption: the kind of work a busy
// page gives the render threads.
class TBoxSnapshot : public TVideoFrameMedia {
 public:
  TBoxSnapshot() : TVideoFrameMedia(kBoxClass) {}
  void Render(QImage& Frame) override {
    QPainter painter(&Frame);
    painter.setOpacity(0.7);
    painter.fillRect(MediaRect, Color);
    painter.setOpacity(1);
    painter.drawText(MediaRect, Qt::AlignCenter, Caption);
  }
  QColor Color;
  QString Caption;
};

class TBoxMedia : public ISampledMedia {
 public:
  explicit TBoxMedia(int aIndex) : Index(aIndex) {}
  QString MediaFrameClassName() const override { return kBoxClass; }
  bool IsVisible() const override { return true; }
  void Sample(TVideoFrameMedia& Snapshot) override {
    ++Tick;
    const int x = (Index * 37 + Tick * (1 + Index % 5)) % (kWidth - 60);
    const int y = (Index * 23 + Tick * (1 + Index % 3)) % (kHeight - 40);
    Snapshot.MediaRect = QRect(x, y, 60, 40);
    auto& box = static_cast<TBoxSnapshot&>(Snapshot);
    box.Color = QColor::fromHsv((Index * 15 + Tick) % 360, 200, 230);
    box.Caption = QString::number(Tick);
  }
  void ActiveMediaSampleEvent() override {}
  int Index;
  int Tick = 0;
};

// The background: a full-frame gradient, then the boxes.
class TBackgroundSnapshot : public TVideoFrameMedia {
 public:
  TBackgroundSnapshot() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia_BenchBack")) {}
  void Render(QImage& Frame) override {
    QPainter painter(&Frame);
    QLinearGradient gradient(0, 0, kWidth, kHeight);
    gradient.setColorAt(0, Qt::darkBlue);
    gradient.setColorAt(1, Qt::darkGreen);
    painter.fillRect(Frame.rect(), gradient);
  }
};

class TBackgroundMedia : public ISampledMedia {
 public:
  QString MediaFrameClassName() const override {
    return QStringLiteral("TVideoFrameMedia_BenchBack");
  }
  bool IsVisible() const override { return true; }
  void Sample(TVideoFrameMedia& Snapshot) override {
    Snapshot.MediaRect = QRect(0, 0, kWidth, kHeight);
  }
  void ActiveMediaSampleEvent() override {}
};

class TBusyPage : public ISampledPage {
 public:
  TBusyPage() {
    for (int i = 0; i < kBoxes; ++i) Boxes.push_back(std::make_unique<TBoxMedia>(i));
  }
  std::unique_lock<TCriticalSection_> LockDesignedObjectList() override {
    return std::unique_lock<TCriticalSection_>(FLock);
  }
  std::vector<ISampledMedia*> GetDrawMediaList() override {
    std::vector<ISampledMedia*> list{&Background};
    for (auto& box : Boxes) list.push_back(box.get());
    return list;
  }
  QRect GetVideoDCRect() override { return QRect(0, 0, kWidth, kHeight); }
  bool IsShowingView(const ISampledView*) override { return true; }

 private:
  TBackgroundMedia Background;
  std::vector<std::unique_ptr<TBoxMedia>> Boxes;
  TCriticalSection_ FLock;
};

double ProcessCpuSeconds() {
  timespec t{};
  clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t);
  return t.tv_sec + t.tv_nsec / 1e9;
}

double ChildrenCpuSeconds() {
  rusage usage{};
  getrusage(RUSAGE_CHILDREN, &usage);
  return usage.ru_utime.tv_sec + usage.ru_utime.tv_usec / 1e6 + usage.ru_stime.tv_sec +
         usage.ru_stime.tv_usec / 1e6;
}

// The same picture made by ffmpeg's filters: a gradient, kBoxes moving
// translucent boxes, encoded to WMV2 in ASF at the same rate (the
// recording's steady 30 frames a second).
QStringList FfmpegArguments(double Seconds, int BitRate, const QString& Out) {
  QStringList graph;
  graph << QStringLiteral("gradients=size=%1x%2:rate=%4:c0=darkblue:c1=darkgreen:duration=%3[o]")
               .arg(kWidth)
               .arg(kHeight)
               .arg(Seconds)
               .arg(kFrameRate);
  for (int i = 0; i < kBoxes; ++i) {
    const QString x =
        QStringLiteral("mod(%1+n*%2\\,%3)").arg(i * 37).arg(1 + i % 5).arg(kWidth - 60);
    const QString y =
        QStringLiteral("mod(%1+n*%2\\,%3)").arg(i * 23).arg(1 + i % 3).arg(kHeight - 40);
    graph << QStringLiteral("color=c=0x%1:s=60x40:r=%3,format=rgba,colorchannelmixer=aa=0.7[b%2]")
                 .arg(QColor::fromHsv(i * 15, 200, 230).name().mid(1))
                 .arg(i)
                 .arg(kFrameRate);
    graph << QStringLiteral(
                 "[o][b%1]overlay=x=%2:y=%3:shortest=1,drawtext=text=%{n}:x=%2+20:y=%3+15%4")
                 .arg(i)
                 .arg(x, y, i + 1 < kBoxes ? QStringLiteral("[o]") : QString());
  }
  return {"-v",
          "error",
          "-y",
          "-filter_complex",
          graph.join(';'),
          "-c:v",
          "wmv2",
          "-b:v",
          QString::number(BitRate),
          "-g",
          "240",
          "-f",
          "asf",
          Out};
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication app(argc, argv);
  const double seconds = argc > 1 ? std::max(1.0, QString(argv[1]).toDouble()) : 10.0;
  QTemporaryDir temp;
  const QString outDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
  QDir().mkpath(outDir);

  TSystemParameter settings;
  settings.RealVideoWidth = kWidth;
  settings.RealVideoHeight = kHeight;
  settings.VideoBitRate = 600000;
  settings.VideoFile = QDir(outDir).filePath("bench.wmv");
  TVideoFrameMediaRegistry registry;
  registry.RegisterClass<TBoxSnapshot>(kBoxClass.toStdString());
  registry.RegisterClass<TBackgroundSnapshot>("TVideoFrameMedia_BenchBack");
  TBusyPage page;
  TShowContext context;
  context.SystemParameter = &settings;
  context.CurrentSampledPage = [&page] { return &page; };
  context.FrameMediaRegistry = &registry;
  context.SoundEnabled = false;
  TShowAndDesignControl show(context, {});
  bool finished = false;
  show.OnShowStopFinsh = [&finished] { finished = true; };

  const double cpuBefore = ProcessCpuSeconds();
  if (!show.ShowStart()) {
    std::fprintf(stderr, "bench_record: the show did not start\n");
    return 1;
  }
  std::shared_ptr<TShowControl> pipeline = show.RecordingShowControl();
  QElapsedTimer clock;
  clock.start();
  while (clock.elapsed() < seconds * 1000) app.processEvents(QEventLoop::AllEvents, 50);
  show.ShowStop();
  while (!finished) app.processEvents(QEventLoop::AllEvents, 50);
  const double ours = ProcessCpuSeconds() - cpuBefore;
  const double video = clock.elapsed() / 1000.0;

  std::printf("busy page: %d moving translucent boxes with captions over a gradient, %dx%d\n",
              kBoxes, kWidth, kHeight);
  std::printf("%-10s %8s %10s %14s\n", "", "frames", "cpu s", "cpu s / video s");
  std::printf("%-10s %8lld %10.2f %14.3f   %s\n", "cadmyra",
              static_cast<long long>(pipeline->VideoRecordControl.FramesWritten()), ours,
              ours / video, qPrintable(settings.VideoFile));

  if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) {
    std::printf("%-10s (not installed)\n", "ffmpeg");
    return 0;
  }
  const QString ffOut = QDir(outDir).filePath("bench-ffmpeg.wmv");
  const QStringList args = FfmpegArguments(seconds, settings.VideoBitRate, ffOut);
  const double childBefore = ChildrenCpuSeconds();
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", args);
  ffmpeg.waitForFinished(-1);
  const double theirs = ChildrenCpuSeconds() - childBefore;
  if (ffmpeg.exitCode() != 0) {
    std::printf("%-10s failed: %s\n", "ffmpeg", ffmpeg.readAllStandardError().constData());
    return 0;
  }
  std::printf("%-10s %8d %10.2f %14.3f   %s\n", "ffmpeg", static_cast<int>(seconds * kFrameRate),
              theirs, theirs / seconds, qPrintable(ffOut));
  std::printf("ffmpeg %s\n", qPrintable(args.join(' ')));
  return 0;
}
