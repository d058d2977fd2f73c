// Records a busy page with the program's own recording command and reports
// the CPU time spent per second of video, beside an ffmpeg command line
// that composes the same pictures and texts and encodes them with the same
// codec at the same rate, in the same run.
//
//   bench_record [SECONDS] [OUT_DIR] [PUSH_URL]
//
// With PUSH_URL (rtmp://…, e.g. from scripts/stream-server) the page is
// recorded a second time while pushed there too, and the extra CPU time the
// push costs per second of video is printed.
//
// The page: a whiteboard picture, four pictures, a colour-keyed picture and
// three texts on their own backgrounds. The recording is made without
// sound, as ffmpeg's side has none.

#include <sys/resource.h>

#include <QColor>
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <cstdio>
#include <ctime>
#include <vector>

#include "business/project/uConsoleProgramme.h"
#include "business/show/uShowCli.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"

namespace {

// The page is the recording's own size, so that neither side scales the
// whole frame: the recorder keeps multiples of 4.
constexpr int kWidth = 548, kHeight = 320, kFrameRate = 30, kBitRate = 600000;

struct TPlaced {
  QString File;
  QRect Rect;
};

struct TText {
  QString Text;
  QRect Rect;
  QColor Colour;
  QColor Background;
};

struct TBusyPage {
  QString Background;
  std::vector<TPlaced> Pictures;
  TPlaced Keyed;
  QColor Key;
  std::vector<TText> Texts;
};

// A photograph-like picture: a diagonal gradient with rings, so that the
// encoder has real detail to code.
QString WritePhoto(const QString& Path, QSize Size, int Hue) {
  QImage image(Size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, Size.width(), Size.height());
  gradient.setColorAt(0, QColor::fromHsv(Hue, 180, 240));
  gradient.setColorAt(1, QColor::fromHsv((Hue + 120) % 360, 220, 90));
  painter.fillRect(image.rect(), gradient);
  painter.setRenderHint(QPainter::Antialiasing);
  for (int r = 8; r < Size.width(); r += 14) {
    painter.setPen(QPen(QColor::fromHsv((Hue + r) % 360, 120, 255), 3));
    painter.drawEllipse(QPoint(Size.width() / 3, Size.height() / 2), r, r * 2 / 3);
  }
  painter.end();
  image.save(Path);
  return Path;
}

// A shape on a flat key colour; the top-left pixel is the key.
QString WriteKeyed(const QString& Path, QSize Size, QColor Key) {
  QImage image(Size, QImage::Format_RGB32);
  image.fill(Key);
  QPainter painter(&image);
  painter.setBrush(QColor(250, 200, 40));
  painter.setPen(QPen(Qt::darkRed, 4));
  painter.drawEllipse(image.rect().adjusted(10, 10, -10, -10));
  painter.drawText(image.rect(), Qt::AlignCenter, QStringLiteral("LIVE"));
  painter.end();
  image.save(Path, "PNG");
  return Path;
}

TBusyPage MakePictures(const QDir& Dir) {
  TBusyPage page;
  page.Background = WritePhoto(Dir.filePath("board.jpg"), QSize(800, 480), 210);
  const QRect rects[] = {
      {12, 12, 160, 120}, {190, 12, 160, 120}, {12, 150, 200, 150}, {368, 40, 168, 126}};
  for (int i = 0; i < 4; ++i)
    page.Pictures.push_back(
        {WritePhoto(Dir.filePath(QStringLiteral("photo%1.png").arg(i)), QSize(320, 240), i * 70),
         rects[i]});
  page.Key = QColor(0, 255, 0);
  page.Keyed = {WriteKeyed(Dir.filePath("keyed.png"), QSize(140, 140), page.Key),
                QRect(240, 150, 140, 140)};
  page.Texts = {{QStringLiteral("Cadmyra studio 2026"), QRect(230, 140, 300, 34), Qt::white,
                 QColor(20, 20, 120)},
                {QStringLiteral("Season one, part two"), QRect(390, 200, 150, 30), Qt::yellow,
                 QColor(90, 10, 10)},
                {QStringLiteral("Live from the hall"), QRect(12, 300, 260, 18), Qt::black,
                 QColor(230, 230, 230)}};
  return page;
}

std::int32_t ColourRef(QColor C) {
  return C.red() | C.green() << 8 | C.blue() << 16;
}

void Place(TFramedMediaObject& Media, const QRect& Rect) {
  Media.Left = Rect.left();
  Media.Top = Rect.top();
  Media.Width = Rect.width();
  Media.Height = Rect.height();
}

// The page as the program keeps it, saved by the program's project writer.
bool WriteProgramme(const TBusyPage& Busy, const QString& File) {
  TConsoleProgramme programme;
  // Designed at the video's size: the frame is composed 1:1.
  programme.Settings.DesignPanelWidth = kWidth;
  programme.Settings.DesignPanelHeight = kHeight;
  TScenePage& page = *programme.Pages.CurrentDesignedPage;
  auto& board = static_cast<TMediaObject_WhiteBoard&>(*page.MediaObject_WhiteBoard);
  board.BackGroundPICPath = Busy.Background;
  board.Width = kWidth;
  board.Height = kHeight;
  auto add = [&page](const char* Kind) -> TMediaObject& {
    return *page.FDesignedObjectList->AddMedia(QString::fromLatin1(Kind)).MediaObject;
  };
  for (const TPlaced& p : Busy.Pictures) {
    auto& pic = static_cast<TMediaObject_PIC&>(add("TMediaObject_PIC"));
    pic.PICPath = p.File;
    Place(pic, p.Rect);
  }
  auto& keyed = static_cast<TMediaObject_PIC&>(add("TMediaObject_PIC"));
  keyed.PICPath = Busy.Keyed.File;
  keyed.IsTransparent = true;
  Place(keyed, Busy.Keyed.Rect);
  for (const TText& t : Busy.Texts) {
    auto& text = static_cast<TMediaObject_Text&>(add("TMediaObject_Text"));
    text.Text = t.Text;
    text.BackGroundColor = ColourRef(t.Background);
    text.Memo.Font.Color = ColourRef(t.Colour);
    text.Memo.Font.Name = QStringLiteral("DejaVu Sans");
    text.Memo.Font.Height = -(t.Rect.height() * 2 / 3);
    Place(text, t.Rect);
  }
  programme.Projects.SetSaveProject(File);
  return programme.Projects.Save();
}

// The same page made by ffmpeg's filters from the same files: the board
// stretched over the frame, the pictures stretched to their rectangles,
// the keyed picture with its key made transparent, the texts on boxes.
QStringList FfmpegArguments(const TBusyPage& Busy, double Seconds, const QString& Out) {
  QStringList args{"-v", "error", "-y"};
  QStringList inputs{Busy.Background};
  for (const TPlaced& p : Busy.Pictures) inputs << p.File;
  inputs << Busy.Keyed.File;
  // Each picture is read and decoded once, then repeated at the frame rate,
  // as the program reads each picture once for the whole show.
  for (const QString& file : inputs) args << "-i" << file;
  const QString repeat =
      QStringLiteral(",loop=loop=-1:size=1:start=0,settb=1/%1,setpts=N").arg(kFrameRate);
  QStringList graph;
  graph
      << QStringLiteral("[0]scale=%1:%2,format=yuv420p%3[v0]").arg(kWidth).arg(kHeight).arg(repeat);
  int last = 0;
  auto overlay = [&](int Input, const QRect& R, const QString& Extra) {
    graph << QStringLiteral("[%1]scale=%2:%3%4%5[p%1]")
                 .arg(Input)
                 .arg(R.width())
                 .arg(R.height())
                 .arg(Extra, repeat);
    graph << QStringLiteral("[v%1][p%2]overlay=%3:%4[v%2]")
                 .arg(last)
                 .arg(Input)
                 .arg(R.left())
                 .arg(R.top());
    last = Input;
  };
  for (std::size_t i = 0; i < Busy.Pictures.size(); ++i)
    overlay(static_cast<int>(i) + 1, Busy.Pictures[i].Rect, QString());
  overlay(static_cast<int>(Busy.Pictures.size()) + 1, Busy.Keyed.Rect,
          QStringLiteral(",colorkey=color=%1:similarity=0.01").arg(Busy.Key.name()));
  QString text = QStringLiteral("[v%1]").arg(last);
  for (std::size_t i = 0; i < Busy.Texts.size(); ++i) {
    const TText& t = Busy.Texts[i];
    text += QStringLiteral(
                "%1drawtext=font=DejaVu Sans:text='%2':x=%3:y=%4:fontsize=%5:"
                "fontcolor=%6:box=1:boxcolor=%7:boxborderw=4")
                .arg(i ? QStringLiteral(",") : QString(), t.Text)
                .arg(t.Rect.left())
                .arg(t.Rect.top())
                .arg(t.Rect.height() * 2 / 3)
                .arg(t.Colour.name(), t.Background.name());
  }
  graph << text + QStringLiteral("[out]");
  args << "-filter_complex" << graph.join(';') << "-map"
       << "[out]"
       << "-t" << QString::number(Seconds) << "-r" << QString::number(kFrameRate) << "-c:v"
       << "wmv2"
       << "-b:v" << QString::number(kBitRate) << "-g"
       << "240"
       << "-f"
       << "asf" << Out;
  return args;
}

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

QByteArray ReadAll(std::FILE* F) {
  std::fflush(F);
  std::rewind(F);
  QByteArray data;
  char buffer[4096];
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, F)) > 0;) data.append(buffer, n);
  std::fclose(F);
  return data;
}

}  // namespace

int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY"))
    qputenv("QT_QPA_PLATFORM", "offscreen");
  // The user's own settings (video size, bit rate) must not change what is
  // measured.
  QTemporaryDir home;
  qputenv("CADMYRA_HOME", home.path().toLocal8Bit());
  QGuiApplication app(argc, argv);
  const double seconds = argc > 1 ? std::max(1.0, QString(argv[1]).toDouble()) : 10.0;
  QTemporaryDir temp;
  const QString outDir = argc > 2 ? QString::fromLocal8Bit(argv[2]) : temp.path();
  QDir().mkpath(outDir);

  const TBusyPage busy = MakePictures(QDir(outDir));
  const QString project = QDir(outDir).filePath("busy.cyp");
  if (!WriteProgramme(busy, project)) {
    std::fprintf(stderr, "bench_record: cannot write %s\n", qPrintable(project));
    return 1;
  }

  TShowCli::TRecordOptions options;
  options.ProjectFile = project;
  options.Seconds = seconds;
  options.Output = QDir(outDir).filePath("bench.wmv");
  options.NoAudio = true;
  std::FILE* log = std::tmpfile();
  const double cpuBefore = ProcessCpuSeconds();
  const int code = TShowCli::Record(options, log, stderr);
  const double ours = ProcessCpuSeconds() - cpuBefore;
  const QString report = QString::fromUtf8(ReadAll(log));
  if (code != 0) {
    std::fprintf(stderr, "bench_record: the recording failed\n%s", qPrintable(report));
    return 1;
  }
  const QRegularExpression framesLine(QStringLiteral("frames recorded: (\\d+)"));
  const QString frames = framesLine.match(report).captured(1);

  std::printf("busy page %dx%d: whiteboard picture, %d pictures, a keyed picture, %d texts\n",
              kWidth, kHeight, static_cast<int>(busy.Pictures.size()),
              static_cast<int>(busy.Texts.size()));
  std::printf("%-10s %8s %10s %16s\n", "", "frames", "cpu s", "cpu s / video s");
  std::printf("%-10s %8s %10.2f %16.3f   %s\n", "cadmyra", qPrintable(frames), ours, ours / seconds,
              qPrintable(options.Output));
  if (argc > 3) {
    // The same recording again, pushed as well: the difference is the push.
    TShowCli::TRecordOptions pushed = options;
    pushed.Output = QDir(outDir).filePath("bench-push.wmv");
    pushed.PushUrl = QString::fromLocal8Bit(argv[3]);
    std::FILE* pushLog = std::tmpfile();
    const double before = ProcessCpuSeconds();
    const int pushCode = TShowCli::Record(pushed, pushLog, stderr);
    const double withPush = ProcessCpuSeconds() - before;
    const QString pushReport = QString::fromUtf8(ReadAll(pushLog));
    if (pushCode != 0) {
      std::fprintf(stderr, "bench_record: the pushed recording failed\n%s", qPrintable(pushReport));
      return 1;
    }
    const QRegularExpression pushedLine(QStringLiteral("pushed frames: [^\n]*"));
    std::printf("%-10s %8s %10.2f %16.3f   %s\n", "+ push", qPrintable(framesLine.match(pushReport).captured(1)),
                withPush, withPush / seconds, qPrintable(pushedLine.match(pushReport).captured(0)));
    std::printf("the push costs %.3f cpu s per video s (%.0f %% more)\n", (withPush - ours) / seconds,
                ours > 0 ? (withPush - ours) / ours * 100 : 0.0);
  }

  if (QStandardPaths::findExecutable("ffmpeg").isEmpty()) {
    std::printf("%-10s (not installed)\n", "ffmpeg");
    return 0;
  }
  const QString ffOut = QDir(outDir).filePath("bench-ffmpeg.wmv");
  const QStringList args = FfmpegArguments(busy, seconds, ffOut);
  const double childBefore = ChildrenCpuSeconds();
  QProcess ffmpeg;
  ffmpeg.start("ffmpeg", args);
  ffmpeg.waitForFinished(-1);
  const double theirs = ChildrenCpuSeconds() - childBefore;
  if (ffmpeg.exitStatus() != QProcess::NormalExit || ffmpeg.exitCode() != 0) {
    std::printf("%-10s failed: %s\n", "ffmpeg", ffmpeg.readAllStandardError().constData());
    return 1;
  }
  std::printf("%-10s %8d %10.2f %16.3f   %s\n", "ffmpeg", static_cast<int>(seconds * kFrameRate),
              theirs, theirs / seconds, qPrintable(ffOut));
  std::printf("ratio cadmyra / ffmpeg: %.2f (below 1 is cheaper)\n", ours / theirs);
  std::printf("ffmpeg %s\n", qPrintable(args.join(' ')));
  return 0;
}
