/*
 * Tests the command-line front end in two ways: in process, through TProjectCli::Info with
 * temporary files as its streams, and as a separate program started by QProcess, optionally under
 * a per-file size limit that behaves like a full disk. ownProject builds and saves a two-page
 * project with a text, a picture and a placed whiteboard, and the tests print it as JSON, save
 * copies of it or damage it. The checks cover the JSON fields, a byte-identical resave, a single
 * stderr line with exit code 1 for unusable files, usage text with code 0 and refused command
 * lines with code 2, and a failed write that leaves the old file untouched.
 */
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <cstdio>

#include "ProjectFixture.h"
#include "business/project/uMyVideoTemplate.h"
#include "business/project/uProjectCli.h"
#include "common/consts/uPublicType.h"
#include "entity/media/text/uMediaObject_Text.h"

namespace {

// Runs a command of the program in this process and captures its streams.
struct TCliRun {
  // Stays -1 when the program did not finish within the timeout; -2 marks an abnormal exit such as
  // a crash, so neither can be mistaken for a real exit code.
  int Code = -1;
  QByteArray Out;
  QByteArray Err;
};

// Flushes pending writes, rewinds and reads to the end in 4096-byte chunks, then closes the
// stream, so the FILE* must not be used after this call.
QByteArray readAll(std::FILE* f) {
  std::fflush(f);
  std::rewind(f);
  QByteArray data;
  char buffer[4096];
  // Stops when fread returns 0, which happens at end of file or on a read error.
  for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, f)) > 0;) data.append(buffer, n);
  std::fclose(f);
  return data;
}

// Runs the command inside the test process; tmpfile streams are anonymous and vanish when readAll
// closes them.
TCliRun info(const QString& File) {
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  TCliRun run;
  run.Code = TProjectCli::Info(File, out, err);
  run.Out = readAll(out);
  run.Err = readAll(err);
  return run;
}

// FileSizeLimit > 0: the program runs as on a disk that fills up after that
// many bytes of any one file (the system cuts the write short and then
// refuses it). StandardOutput: a file that takes standard output.
TCliRun runProgram(const QStringList& Arguments, rlim_t FileSizeLimit = 0,
                   const QString& StandardOutput = QString()) {
  QProcess process;
  // The modifier runs in the child between fork and exec, so the limit binds only the program and
  // never the test itself.
  if (FileSizeLimit > 0)
    process.setChildProcessModifier([FileSizeLimit] {
      ::signal(SIGXFSZ, SIG_IGN);
      struct rlimit limit {};
      ::getrlimit(RLIMIT_FSIZE, &limit);
      limit.rlim_cur = FileSizeLimit;
      ::setrlimit(RLIMIT_FSIZE, &limit);
    });
  // Output then goes to the file, so run.Out stays empty and the test reads the file if it needs
  // the content.
  if (!StandardOutput.isEmpty()) process.setStandardOutputFile(StandardOutput);
  process.start(QStringLiteral(CADMYRA_CLI_PATH), Arguments);
  TCliRun run;
  // Waits up to 120 seconds; on timeout it returns Code -1 with both streams empty.
  if (!process.waitForFinished(120000)) return run;
  run.Code = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -2;
  run.Out = process.readAllStandardOutput();
  run.Err = process.readAllStandardError();
  return run;
}

// A project of the program's own making, with the real media kinds.
QString ownProject(TProjectFixture& p) {
  TScenePage& page = p.Current();
  auto& text = static_cast<TMediaObject_Text&>(
      *page.FDesignedObjectList->AddMedia("TMediaObject_Text").MediaObject);
  text.Text = QStringLiteral("你好, Cadmyra");
  page.FDesignedObjectList->AddMedia("TMediaObject_PIC");
  // Places the whiteboard in the current view at ZIndex -1, behind the media, at 576×480; the JSON
  // test reads this item back.
  TPageViewMediaItem& place = page.PageView->CurrentView->PageViewMediaList.Add();
  place.MediaObject = page.MediaObject_WhiteBoard.get();
  place.ZIndex = -1;
  place.Width = 576;
  place.Height = 480;
  page.Note = QStringLiteral("注释");
  // A second page, giving the two entries the JSON test expects under "pages".
  p.Pages->AddPage(true);
  const QString file = p.File("own.cyp");
  // EXPECT rather than ASSERT, because an ASSERT cannot be used in a function that returns a
  // QString.
  EXPECT_TRUE(p.SaveAs(file));
  return file;
}

TEST(Cli, InfoPrintsTheProgrammeAsJson) {
  TProjectFixture p(TKinds::Real);
  const QString file = ownProject(p);
  const TCliRun run = info(file);
  ASSERT_EQ(run.Code, 0) << run.Err.toStdString();
  EXPECT_TRUE(run.Err.isEmpty());
  QJsonParseError error;
  const QJsonObject json = QJsonDocument::fromJson(run.Out, &error).object();
  // On a parse failure, prints the first 200 bytes of the output to show what came out instead of
  // JSON.
  ASSERT_EQ(error.error, QJsonParseError::NoError) << run.Out.left(200).toStdString();

  const QJsonObject header = json["header"].toObject();
  EXPECT_EQ(header["Ver"].toString(), "1.3");
  EXPECT_EQ(header["SerializeData"].toString(), "1.2.5");
  EXPECT_EQ(header["ProjectFileName"].toString(), file);
  EXPECT_EQ(header["DesignPanelWidth"].toInt(), p.Settings->DesignPanelWidth);
  // -1 because no page was made the main-music page.
  EXPECT_EQ(json["mainMusicPage"].toInt(), -1);

  const QJsonArray pages = json["pages"].toArray();
  ASSERT_EQ(pages.size(), 2);
  const QJsonObject page = pages[0].toObject();
  EXPECT_EQ(page["PageName"].toString(), QStringLiteral("页1"));
  EXPECT_EQ(page["Note"].toString(), QStringLiteral("注释"));
  EXPECT_EQ(page["cursor"].toObject()["IsCursorModel"], QJsonValue(false));
  EXPECT_EQ(page["cursor"].toObject()["CurrentIndex"].toInt(), 1);
  const QJsonObject music = page["backgroundMusic"].toObject();
  EXPECT_TRUE(music["BackgroundMusicList"].isArray());
  // The key holds a literal dot: it is one stored property name, not a nested path.
  EXPECT_TRUE(music.contains("BackgroundMusicList.CurrentIndex"));
  EXPECT_EQ(music["MediaTag"].toInt(-1), 0);
  EXPECT_EQ(page["whiteboard"].toObject()["BackGroundColor"].toString(), "clWhite");

  const QJsonArray media = page["media"].toArray();
  ASSERT_EQ(media.size(), 2);
  const QJsonObject text = media[0].toObject();
  EXPECT_EQ(text["class"].toString(), "TMediaObject_Text");
  EXPECT_EQ(text["properties"].toObject()["Text"].toString(), QStringLiteral("你好, Cadmyra"));
  EXPECT_EQ(text["properties"].toObject()["MediaTag"].toInt(-1), 0);
  // The memo does not appear among the properties; it is expected under "data" as its own
  // component, whereas the picture's "data" is null.
  EXPECT_FALSE(text["properties"].toObject().contains("MediaObjectData"));
  // The text keeps its memo as a whole component.
  EXPECT_TRUE(text["data"].toObject().contains("class"))
      << QJsonDocument(text).toJson().constData();
  EXPECT_TRUE(media[1].toObject()["data"].isNull());

  const QJsonArray views = page["views"].toArray();
  ASSERT_EQ(views.size(), 1);
  EXPECT_EQ(views[0].toObject()["PageViewName"].toString(), QStringLiteral("视图1"));
  const QJsonObject item = views[0].toObject()["items"].toArray()[0].toObject();
  EXPECT_EQ(item["SerializeData"].toInt(), -1);
  EXPECT_EQ(item["ZIndex"].toInt(), -1);
  EXPECT_EQ(item["Visible"], QJsonValue(true));
  EXPECT_EQ(item["Width"].toInt(), 576);
}

TEST(Cli, SaveWritesTheSameProgrammeAgain) {
  TProjectFixture p(TKinds::Real);
  const QString file = ownProject(p);
  const QString copy = p.File("copy.cyp");
  const TCliRun saved = runProgram({"save", file, copy});
  ASSERT_EQ(saved.Code, 0) << saved.Err.toStdString();
  EXPECT_TRUE(saved.Err.isEmpty());

  // The header records where each file was saved, so ProjectFileName is compared on its own and
  // then removed before the rest of both documents is compared.
  QJsonObject before = QJsonDocument::fromJson(info(file).Out).object();
  QJsonObject after = QJsonDocument::fromJson(info(copy).Out).object();
  ASSERT_FALSE(after.isEmpty());
  QJsonObject headerBefore = before["header"].toObject();
  QJsonObject headerAfter = after["header"].toObject();
  EXPECT_EQ(headerAfter["ProjectFileName"].toString(), copy);
  headerBefore.remove("ProjectFileName");
  headerAfter.remove("ProjectFileName");
  before["header"] = headerBefore;
  after["header"] = headerAfter;
  EXPECT_EQ(before, after);
  // Saving the copy onto itself changes nothing.
  const QByteArray bytes = ReadBytes(copy);
  // Input and output are the same path, so the program must read the whole file before it replaces
  // it.
  ASSERT_EQ(runProgram({"save", copy, copy}).Code, 0);
  EXPECT_EQ(ReadBytes(copy), bytes);
}

TEST(Cli, UnusableFilesGiveOneLineAndAFailingExitCode) {
  TProjectFixture p(TKinds::Real);
  const QString file = ownProject(p);
  const QByteArray bytes = ReadBytes(file);
  const QString truncated = p.File("truncated.cyp");
  // Keeps the first two thirds of the file; a 3000-byte file becomes 2000 bytes.
  ASSERT_TRUE(WriteBytes(truncated, bytes.left(bytes.size() * 2 / 3)));
  TProjectFixture newer(TKinds::Real);
  // A file version above 1.3, the one the "header" check expects, so the program should refuse it
  // as newer.
  newer.Settings->ProjectFileVer = "1.4";
  ASSERT_TRUE(newer.SaveAs(p.File("newer.cyp")));
  ASSERT_TRUE(WriteBytes(p.File("garbage.cyp"), "this is no project"));
  // A named pipe, which the program must reject as not a regular file instead of blocking on a
  // read.
  ASSERT_EQ(::mkfifo(QFile::encodeName(p.File("pipe.cyp")).constData(), 0600), 0);
  // Larger than any project may be; sparse, so it costs no disk.
  {
    QFile huge(p.File("huge.cyp"));
    // Resizes to 67108865 bytes, one byte over the 64 MiB limit that the expected message names.
    ASSERT_TRUE(huge.open(QIODevice::WriteOnly) && huge.resize((64 << 20) + 1));
  }

  const struct {
    QStringList args;
    const char* mentions;
  } cases[] = {
      {{"info", p.File("missing.cyp")}, "no such project file"},
      {{"info", truncated}, "damaged"},
      {{"info", p.File("garbage.cyp")}, "damaged"},
      {{"info", p.File("newer.cyp")}, "1.4"},
      {{"save", truncated, p.File("out.cyp")}, "damaged"},
      {{"save", p.File("newer.cyp"), p.File("out.cyp")}, "newer"},
      {{"info", p.File("pipe.cyp")}, "not a regular file"},
      {{"info", p.File("huge.cyp")}, "larger than the 64 MiB"},
      // A name with a line break stays on its one line.
      {{"info", p.File("two\nlines.cyp")}, "two\\nlines.cyp: no such project file"},
  };
  // Each case runs in its own process: exit code 1, nothing on stdout, and exactly one line on
  // stderr carrying the prefix and the expected phrase.
  for (const auto& c : cases) {
    const TCliRun run = runProgram(c.args);
    EXPECT_EQ(run.Code, 1) << c.args.join(' ').toStdString();
    EXPECT_TRUE(run.Out.isEmpty()) << c.args.join(' ').toStdString();
    EXPECT_EQ(run.Err.count('\n'), 1) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.startsWith("cadmyra-cli: ")) << run.Err.toStdString();
    EXPECT_TRUE(run.Err.contains(c.mentions)) << run.Err.toStdString();
  }
  // Neither failing save may leave its output file behind.
  EXPECT_FALSE(QFile::exists(p.File("out.cyp")));
  // A missing argument is a usage error (2), unlike an unusable file (1).
  EXPECT_EQ(runProgram({"info"}).Code, 2);
}

// Help goes to stdout with 0; a refused line is one line on stderr with 2,
// worded by the command line the same way for every command.
TEST(Cli, HelpAndRefusedLines) {
  const struct {
    QStringList args;
    int code;
    const char* out;  // the start of stdout, or of the one line on stderr
  } cases[] = {
      {{"--help"}, 0, "Usage: cadmyra-cli COMMAND [ARGS]\n"},
      {{"help", "save"}, 0, "Usage: cadmyra-cli save IN.cyp OUT.cyp\n"},
      {{"info", "--help"}, 0, "Usage: cadmyra-cli info FILE.cyp\n"},
      {{"render", "-h"}, 0, "Usage: cadmyra-cli render FILE.cyp [--page N] -o FRAME.png\n"},
      {{}, 2, "cadmyra-cli: no command given\n"},
      {{"play"}, 2, "cadmyra-cli: unknown command \"play\"\n"},
      {{"info"}, 2, "cadmyra-cli info: FILE.cyp is required\n"},
      {{"info", "a.cyp", "b.cyp"}, 2, "cadmyra-cli info: unexpected argument \"b.cyp\"\n"},
      {{"info", "--json", "a.cyp"}, 2, "cadmyra-cli info: unknown option \"--json\"\n"},
      {{"save", "a.cyp"}, 2, "cadmyra-cli save: OUT.cyp is required\n"},
      {{"render", "a.cyp", "-o"}, 2, "cadmyra-cli render: -o needs a file name\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    const TCliRun run = runProgram(c.args);
    EXPECT_EQ(run.Code, c.code);
    // Help must appear on stdout and refusals on stderr; the other stream must stay empty.
    const QByteArray& shown = c.code == 0 ? run.Out : run.Err;
    const QByteArray& silent = c.code == 0 ? run.Err : run.Out;
    EXPECT_TRUE(shown.startsWith(c.out)) << shown.toStdString();
    EXPECT_TRUE(silent.isEmpty()) << silent.toStdString();
    // Help writes nothing to stderr, while each refusal writes exactly one line.
    EXPECT_EQ(run.Err.count('\n'), c.code != 0 ? 1 : 0) << run.Err.toStdString();
  }
  EXPECT_EQ(runProgram({"--version"}).Out, QByteArray(csSoftwareVer) + '\n');
  // The program's help names every command.
  const QByteArray help = runProgram({"--help"}).Out;
  for (const char* command :
       {"  info FILE.cyp", "  save IN.cyp OUT.cyp", "  render FILE.cyp", "  record [FILE.cyp]"})
    EXPECT_TRUE(help.contains(command)) << command;
}

// A disk that fills up half way through: the command fails in one line and
// the file it was to replace keeps its bytes. The system itself cuts the
// write short, as a full disk does.
TEST(Cli, ADiskThatFillsUpLeavesTheOldFileAndFails) {
  TTestHome home;
  const QString folder = home.file(QStringLiteral("我的视频"));
  // Write reports success with an empty string and otherwise returns a message.
  ASSERT_EQ(TMyVideoTemplate::Write(folder), QString());
  const QString project = folder + QStringLiteral("/我的视频.cyp");
  const QByteArray bytes = ReadBytes(project);
  // The project must be larger than the 4096-byte limit so that the save is really cut short.
  ASSERT_GT(bytes.size(), 4096);
  const QString out = home.file("out.cyp");
  ASSERT_TRUE(WriteBytes(out, "the old project"));

  const TCliRun saved = runProgram({"save", project, out}, 4096);
  EXPECT_EQ(saved.Code, 1);
  EXPECT_EQ(saved.Err.count('\n'), 1) << saved.Err.toStdString();
  EXPECT_TRUE(saved.Err.startsWith("cadmyra-cli: " + out.toUtf8() + ": could not be written: "))
      << saved.Err.toStdString();
  EXPECT_EQ(ReadBytes(out), "the old project");
  // A failed save leaves no temporary or hidden file beside the target, only out.cyp itself.
  EXPECT_EQ(QDir(home.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"out.cyp"});

  // Standard output on the same disk: the JSON does not fit either.
  const TCliRun printed = runProgram({"info", project}, 512, home.file("info.json"));
  EXPECT_EQ(printed.Code, 1);
  EXPECT_EQ(printed.Err.count('\n'), 1) << printed.Err.toStdString();

  // Room enough: the copy is the programme again.
  ASSERT_EQ(runProgram({"save", project, out}).Code, 0);
  EXPECT_EQ(info(out).Code, 0);
}

// However the file is cut, the answer is one line and no crash.
TEST(Cli, EveryTruncationOfARealProjectIsReportedCleanly) {
  TProjectFixture p(TKinds::Real);
  const QByteArray bytes = ReadBytes(ownProject(p));
  const QString cut = p.File("cut.cyp");
  // Tries every prefix length from 0 to size−1; each must fail with one stderr line and no stdout,
  // and the first failing ASSERT stops the loop and reports that length.
  for (int length = 0; length < bytes.size(); ++length) {
    ASSERT_TRUE(WriteBytes(cut, bytes.left(length)));
    const TCliRun run = info(cut);
    ASSERT_EQ(run.Code, 1) << length;
    ASSERT_EQ(run.Err.count('\n'), 1) << length << run.Err.toStdString();
    ASSERT_TRUE(run.Out.isEmpty()) << length;
  }
}

}  // namespace
