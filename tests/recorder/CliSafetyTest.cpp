#include <gtest/gtest.h>

#include <signal.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>

#include "ChildProcess.h"
#include "MediaProbe.h"
#include "platform/av/uAsfRepair.h"

// The record command against what ends a show early: a signal, a kill, a
// full disk. Each run has a home of its own, so that the list of
// unfinished recordings it leaves is its own.
namespace {

// The recording's own time on the last progress line, or -1.
double Progress(const QByteArray& out) {
  static const QRegularExpression line(QStringLiteral("recording\\s+([0-9.]+) /"));
  double last = -1;
  auto it = line.globalMatch(QString::fromUtf8(out));
  while (it.hasNext()) last = it.next().captured(1).toDouble();
  return last;
}

class CliSafety : public ::testing::Test {
 protected:
  void SetUp() override {
    if (const QString m = MediaProbe::MissingTools({"ffmpeg", "ffprobe"}); !m.isEmpty())
      GTEST_SKIP() << m.toStdString();
  }
  QMap<QString, QString> Env() const { return {{"CADMYRA_HOME", Home.path()}}; }
  QString Out(const QString& name = "out.wmv") const { return Dir.filePath(name); }

  // Starts a recording of `seconds` and waits until it is at least `at`
  // seconds old; the age it reported last.
  double RecordUntil(TChildProcess& cli, double seconds, double at) {
    EXPECT_TRUE(cli.Start(
        CADMYRA_CLI_PATH,
        {"record", "--seconds", QString::number(seconds), "--no-audio", "-o", Out()}, Env()));
    EXPECT_TRUE(cli.WaitOutput([&] { return Progress(cli.StandardOutput) >= at; }, 60000))
        << cli.StandardError.toStdString();
    return Progress(cli.StandardOutput);
  }

  // The recording's length, from its first packet to its end.
  static double Length(const QString& file) {
    double duration = 0, start = 0;
    MediaProbe::Streams(file, &duration, &start);
    return duration - start;
  }
  // The file's duration as players show it (the time line starts at 0,
  // the first packet a presentation delay later).
  static double Duration(const QString& file) {
    double duration = 0;
    MediaProbe::Streams(file, &duration);
    return duration;
  }

  QTemporaryDir Home;
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(CliSafety, SigtermStopsTheShowAndFinishesTheFile) {
  TChildProcess cli;
  const double at = RecordUntil(cli, 60, 3.0);
  cli.Signal(SIGTERM);
  ASSERT_TRUE(cli.WaitFinished(60000));
  EXPECT_EQ(cli.ExitCode(), 128 + SIGTERM);
  EXPECT_TRUE(cli.StandardError.contains("SIGTERM")) << cli.StandardError.toStdString();
  EXPECT_TRUE(cli.StandardOutput.contains("file: " + Out().toUtf8()));
  EXPECT_FALSE(QFileInfo::exists(Out() + ".recording"));
  EXPECT_FALSE(TAsfRepair::IsUnfinished(Out()));
  EXPECT_NEAR(Length(Out()), at, 1.0);
  EXPECT_EQ(MediaProbe::DecodeErrors(Out()), "");
  EXPECT_TRUE(QDir(Home.filePath("unfinished-recordings")).isEmpty());
}

TEST_F(CliSafety, AKilledRecordingIsRepairedByTheNextStart) {
  const struct {
    const char* Name;
    QStringList NextStart;
    const char* Says;
  } cases[] = {
      {"repair", {"repair", Out()}, "repaired: "},
      {"record",
       {"record", "--seconds", "1", "--no-audio", "-o", Out("next.wmv")},
       "repaired an unfinished recording: "},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    TChildProcess cli;
    const double killed = RecordUntil(cli, 10, 5.0);
    cli.Signal(SIGKILL);
    ASSERT_TRUE(cli.WaitFinished(10000));
    // Nothing at the target passes for a whole recording.
    EXPECT_FALSE(QFileInfo::exists(Out()));
    ASSERT_TRUE(QFileInfo::exists(Out() + ".recording"));

    TChildProcess next;
    ASSERT_TRUE(next.Start(CADMYRA_CLI_PATH, c.NextStart, Env()));
    ASSERT_TRUE(next.WaitFinished(120000));
    EXPECT_EQ(next.ExitCode(), 0) << next.StandardError.toStdString();
    const QString said = QString::fromUtf8(next.StandardOutput);
    EXPECT_TRUE(said.contains(QString::fromUtf8(c.Says) + Out())) << said.toStdString();
    EXPECT_FALSE(QFileInfo::exists(Out() + ".recording"));
    // What the render engine still held (its pre-roll, 1.5 s at the start
    // of a show and less later) is lost with the process; what it had
    // handed over is all there.
    EXPECT_NEAR(Duration(Out()), killed, 1.0);
    EXPECT_GT(Length(Out()), killed - 1.5);
    EXPECT_EQ(MediaProbe::DecodeErrors(Out()), "");
    EXPECT_TRUE(QDir(Home.filePath("unfinished-recordings")).isEmpty());
    QFile::remove(Out());
  }
}

// Runs script as root of a mount namespace of its own (so nothing is
// mounted for anyone else), with a tmpfs of sizeMb at $D, the results
// folder at $O and the command at $CLI. False when this system allows no
// such namespace.
bool RunOnTmpfs(int sizeMb, const QString& script, const QString& results, QString* why) {
  const QString unshare = QStandardPaths::findExecutable("unshare");
  if (unshare.isEmpty()) {
    *why = "unshare is not installed";
    return false;
  }
  QTemporaryDir mountPoint;
  TChildProcess shell;
  const QString body =
      QString("mount -t tmpfs -o size=%1m tmpfs \"$D\" || exit 97\n").arg(sizeMb) + script;
  if (!shell.Start(unshare, {"-rm", "sh", "-c", body},
                   {{"D", mountPoint.path()}, {"O", results}, {"CLI", CADMYRA_CLI_PATH}}) ||
      !shell.WaitFinished(180000)) {
    *why = "the shell did not run";
    return false;
  }
  if (shell.ExitCode() == 97 || shell.ExitCode() == 1) {
    *why = "no private tmpfs here: " + QString::fromUtf8(shell.StandardError);
    return false;
  }
  return true;
}

QString ReadText(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? QString::fromUtf8(f.readAll()) : QString();
}

TEST_F(CliSafety, AFullDiskStopsTheRecordingCleanlyWithAPlayableFile) {
  // The disk has room to start; after about three seconds another program
  // fills it to the last byte.
  const QString script = R"(
"$CLI" record --seconds 60 --no-audio -o "$D/out.wmv" > "$O/cli.out" 2> "$O/cli.err" &
pid=$!
i=0
while ! grep -q "recording *[3-9]\." "$O/cli.out" && [ $i -lt 600 ]; do sleep 0.1; i=$((i+1)); done
date +%s.%N > "$O/filled"
dd if=/dev/zero of="$D/filler" bs=1M 2> /dev/null
wait $pid
echo $? > "$O/rc"
date +%s.%N > "$O/ended"
ls -a "$D" > "$O/listing"
rm -f "$D/filler"
cp "$D/out.wmv" "$O/out.wmv"
exit 0
)";
  QString why;
  if (!RunOnTmpfs(230, script, Dir.path(), &why)) GTEST_SKIP() << why.toStdString();
  const QString err = ReadText(Dir.filePath("cli.err"));
  EXPECT_EQ(ReadText(Dir.filePath("rc")).trimmed(), "1") << err.toStdString();
  EXPECT_TRUE(err.contains(QStringLiteral("磁盘已满"))) << err.toStdString();
  // Stopped at once, not after the minute asked for.
  const double stoppedAfter =
      ReadText(Dir.filePath("ended")).toDouble() - ReadText(Dir.filePath("filled")).toDouble();
  EXPECT_LT(stoppedAfter, 15.0);
  EXPECT_FALSE(ReadText(Dir.filePath("listing")).contains(".recording"));
  const QString file = Dir.filePath("out.wmv");
  EXPECT_FALSE(TAsfRepair::IsUnfinished(file));
  EXPECT_GT(Length(file), 2.0);
  EXPECT_EQ(MediaProbe::DecodeErrors(file), "");
}

TEST_F(CliSafety, TooLittleRoomToStartIsRefusedWithTheSpaceShown) {
  const QString script = R"(
"$CLI" record --seconds 1 --no-audio -o "$D/out.wmv" > "$O/cli.out" 2> "$O/cli.err"
echo $? > "$O/rc"
ls -A "$D" > "$O/listing"
exit 0
)";
  QString why;
  if (!RunOnTmpfs(100, script, Dir.path(), &why)) GTEST_SKIP() << why.toStdString();
  const QString err = ReadText(Dir.filePath("cli.err"));
  EXPECT_EQ(ReadText(Dir.filePath("rc")).trimmed(), "1");
  EXPECT_TRUE(err.contains(QStringLiteral("磁盘空间不足"))) << err.toStdString();
  EXPECT_TRUE(err.contains(QRegularExpression(QStringLiteral("只剩 [0-9.]+ MB"))))
      << err.toStdString();
  EXPECT_TRUE(ReadText(Dir.filePath("listing")).trimmed().isEmpty());
}
