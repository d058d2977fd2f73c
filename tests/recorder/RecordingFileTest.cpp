/*
 * Checks that a recording is first written to a temporary sibling of its target, is listed while
 * it is written, and replaces the target only on Commit. A recording that is never committed
 * leaves the target as it was. A recording left unfinished stays listed and keeps its name taken
 * until it is repaired. The Crashed helper makes such a leftover by recording synthetic media with
 * TAsfWriter and copying its bytes before Finish, optionally cutting off the tail. TAsfRepair and
 * TRecordingRecovery must then rebuild those bytes into a file that decodes and seeks, or leave
 * what they cannot repair untouched. Tests that decode their output skip when ffprobe or ffmpeg is
 * missing.
 */
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <chrono>
#include <functional>
#include <thread>

#include "MediaProbe.h"
#include "SyntheticMedia.h"
#include "business/show/uRecordingRecovery.h"
#include "platform/av/uAsfRepair.h"
#include "platform/av/uAsfWriter.h"
#include "platform/av/uRecordingFile.h"
#include "platform/av/uUnfinishedRecordings.h"

using namespace std::chrono_literals;

namespace {

// Frame spacing in the 100-nanosecond units that Record derives from seconds * 1e7, so about 30
// frames per second.
constexpr std::int64_t kFrame = 333333;

// Returns an empty array when the file cannot be opened, so a missing file compares equal to empty
// content.
QByteArray Read(const QString& file) {
  QFile f(file);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// True only if the file opened and every byte was written; WriteOnly truncates any existing file
// first.
bool Write(const QString& file, const QByteArray& bytes) {
  QFile f(file);
  return f.open(QIODevice::WriteOnly) && f.write(bytes) == bytes.size();
}

// Writes `seconds` of moving picture and tone; the writer stays open, as
// it is in a program that is killed while it records.
void Record(TAsfWriter& writer, double seconds) {
  // Built with an empty file name only to read its sample rate, the same as the profile the writer
  // was opened with.
  const TAsfWriterProfile p = SyntheticMedia::SmallMonoProfile(QString());
  // A tenth of a second of sound: 32000 / 10 = 3200 samples per block.
  const int block = p.SampleRate / 10;
  std::int64_t samples = 0;
  // Frames are written while their time is below the length: for 4.0 s, frame 120 at 39999960 is
  // the last, so 121 frames.
  for (int i = 0; i * kFrame < std::int64_t(seconds * 1e7); ++i) {
    const std::int64_t t = i * kFrame;
    ASSERT_TRUE(writer.WriteVideoFrame(SyntheticMedia::MovingSquare(160, 120, i), t).Ok());
    // Sound is kept at or ahead of the picture: at t = 0 one block is written, because 0 <= 0, and
    // the next block starts at 3200 samples, which is 1000000 units, past the frame.
    while (samples * 10000000 / p.SampleRate <= t) {
      const auto tone = SyntheticMedia::Tone(p.SampleRate, 1, block, 440, samples);
      ASSERT_TRUE(writer.WriteAudio(tone.data(), block, 0).Ok());
      samples += block;
    }
  }
}

class RecordingFile : public ::testing::Test {
 protected:
  // Non-empty when a tool is missing; each test that decodes uses it as its skip message.
  static QString Missing() { return MediaProbe::MissingTools({"ffprobe", "ffmpeg"}); }
  QString Path(const QString& name) const { return Dir.filePath(name); }
  // A directory inside the temporary folder that serves as the list; tests count the files in it
  // to see entries appear and go.
  QString List() const { return Dir.filePath("list"); }

  // What a killed recorder leaves: the bytes of its file as they stood.
  QString Crashed(const QString& name, double seconds, qint64 cutBytes = 0) {
    TAsfWriter writer;
    const QString target = Path(name);
    EXPECT_TRUE(writer.Open(SyntheticMedia::SmallMonoProfile(target)).Ok());
    Record(writer, seconds);
    // Read from the writer's own file while the writer is still open, so the copy has the header
    // as it stood during recording.
    QByteArray bytes = Read(writer.RecordingFileName());
    // With a cut of 0 the bytes stay whole; with 1000 the last packet is left half written.
    bytes.chop(cutBytes);
    writer.Finish();
    // Only the copy under the temporary name is left, as after a kill.
    QFile::remove(target);
    const QString unfinished = TRecordingFile::TemporaryNameFor(target);
    EXPECT_TRUE(Write(unfinished, bytes));
    return unfinished;
  }

  // Removed with its contents when each test ends, so no test sees another's files.
  QTemporaryDir Dir;
};

}  // namespace

TEST_F(RecordingFile, TargetsThatAreNoFileAreRefusedUpFrontAndLeftAlone) {
  // A named pipe: opening it to write would block until a reader comes, which the time limit below
  // would catch.
  ASSERT_EQ(::mkfifo(QFile::encodeName(Path("pipe.wmv")).constData(), 0644), 0);
  ASSERT_TRUE(QDir().mkpath(Path("folder.wmv")));
  const struct {
    const char* Name;
    QString Target;
    const char* Says;
  } cases[] = {
      // Opening a pipe for writing would wait for a reader forever.
      {"pipe", Path("pipe.wmv"), "不是普通文件"},
      // Truncated or removed, a device is lost for the whole system.
      {"device", "/dev/null", "不是普通文件"},
      {"folder", Path("folder.wmv"), "是一个文件夹"},
      // The system's own reason, never "Success".
      {"missing folder", Path("no/such/folder/x.wmv"), "No such file or directory"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    struct stat before {};
    // lstat does not follow links, so the kind of the path itself is recorded for the comparison
    // after Create.
    const bool existed = ::lstat(QFile::encodeName(c.Target).constData(), &before) == 0;
    TRecordingFile file;
    const auto started = std::chrono::steady_clock::now();
    // A required free space of 0, so only the kind of target can cause the refusal.
    const TAvResult r = file.Create(c.Target, List(), 0);
    // Create must refuse before it opens anything that can block.
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
    EXPECT_FALSE(r.Ok());
    EXPECT_TRUE(r.Message().contains(QString::fromUtf8(c.Says))) << r.Message();
    EXPECT_TRUE(r.Message().startsWith(QStringLiteral("无法创建视频文件"))) << r.Message();
    struct stat after {};
    // The target exists afterwards exactly when it existed before, with the same mode, and no
    // temporary file was made.
    EXPECT_EQ(::lstat(QFile::encodeName(c.Target).constData(), &after) == 0, existed);
    if (existed) {
      EXPECT_EQ(after.st_mode, before.st_mode);
    }
    EXPECT_FALSE(QFileInfo::exists(TRecordingFile::TemporaryNameFor(c.Target)));
  }
  // None of the refused starts left an entry in the list.
  EXPECT_TRUE(TUnfinishedRecordings::Pending(List()).empty());
}

TEST_F(RecordingFile, TooLittleFreeSpaceIsRefusedWithTheSpaceShown) {
  const std::int64_t free = TRecordingFile::FreeBytes(Dir.path());
  ASSERT_GT(free, 0);
  TRecordingFile file;
  // Asks for one tebibyte more than is free, so the check fails on any disk.
  const TAvResult r = file.Create(Path("x.wmv"), List(), free + (std::int64_t(1) << 40));
  EXPECT_FALSE(r.Ok());
  EXPECT_TRUE(r.Message().startsWith(QStringLiteral("磁盘空间不足"))) << r.Message();
  EXPECT_TRUE(r.Message().contains(" MB")) << r.Message();
  EXPECT_FALSE(QFileInfo::exists(Path("x.wmv.recording")));
}

TEST_F(RecordingFile, AnEarlierFileStaysUntilTheNewRecordingIsFinished) {
  const QByteArray earlier("an earlier recording");
  ASSERT_TRUE(Write(Path("show.wmv"), earlier));
  TRecordingFile file;
  ASSERT_TRUE(file.Create(Path("show.wmv"), List(), 0).Ok());
  EXPECT_EQ(file.Temporary(), Path("show.wmv.recording"));
  // Raw bytes through the descriptor stand in for what the writer would put there.
  ASSERT_EQ(::write(file.Fd(), "new", 3), 3);
  // Listed while written, but not as unfinished: its writer holds it.
  EXPECT_FALSE(TRecordingFile::IsUnfinished(file.Temporary()));
  EXPECT_TRUE(TUnfinishedRecordings::Pending(List()).empty());
  // One entry exists in the list while the recording is open.
  EXPECT_EQ(QDir(List()).entryList(QDir::Files).size(), 1);
  EXPECT_EQ(Read(Path("show.wmv")), earlier);
  // A second recording to the same place is refused, not mixed in.
  TRecordingFile second;
  // Refused while the first recording holds the temporary name.
  EXPECT_FALSE(second.Create(Path("show.wmv"), List(), 0).Ok());

  // Given the length written, 3 bytes, to which the file is cut before it takes the target's
  // place.
  ASSERT_TRUE(file.Commit(3).Ok());
  EXPECT_EQ(Read(Path("show.wmv")), QByteArray("new"));
  // The room kept for finishing is given back to the disk.
  struct stat info {};
  ASSERT_EQ(::stat(QFile::encodeName(Path("show.wmv")).constData(), &info), 0);
  // st_blocks counts 512-byte units; less than 1 MiB allocated shows the reserved room beyond the
  // 3 bytes was released.
  EXPECT_LT(info.st_blocks * 512, 1 << 20);
  EXPECT_FALSE(QFileInfo::exists(Path("show.wmv.recording")));
  // Commit also removes the list entry.
  EXPECT_EQ(QDir(List()).entryList(QDir::Files).size(), 0);
}

TEST_F(RecordingFile, AFailedStartRemovesOnlyItsOwnFile) {
  const QByteArray earlier("an earlier recording");
  ASSERT_TRUE(Write(Path("show.wmv"), earlier));
  {
    TRecordingFile file;
    // Leaving scope without Commit must remove the temporary file and its entry but keep the
    // earlier target.
    ASSERT_TRUE(file.Create(Path("show.wmv"), List(), 0).Ok());
  }  // never committed: a start that failed
  EXPECT_EQ(Read(Path("show.wmv")), earlier);
  EXPECT_FALSE(QFileInfo::exists(Path("show.wmv.recording")));
  EXPECT_EQ(QDir(List()).entryList(QDir::Files).size(), 0);
}

TEST_F(RecordingFile, ARecordingLeftUnfinishedIsListedUntilRepaired) {
  {
    TRecordingFile file;
    ASSERT_TRUE(file.Create(Path("show.wmv"), List(), 0).Ok());
    file.LeaveUnfinished();  // as a killed program leaves it
  }
  // After LeaveUnfinished and destruction no writer holds the file, so it now counts as
  // unfinished.
  ASSERT_TRUE(TRecordingFile::IsUnfinished(Path("show.wmv.recording")));
  const auto pending = TUnfinishedRecordings::Pending(List());
  ASSERT_EQ(pending.size(), 1u);
  EXPECT_EQ(pending[0].Temporary, Path("show.wmv.recording"));
  EXPECT_EQ(pending[0].Target, Path("show.wmv"));
  // Its name stays taken until then.
  TRecordingFile again;
  // Create refuses while the leftover is still listed; the message must contain the expected
  // unfinished-recording fragment.
  const TAvResult r = again.Create(Path("show.wmv"), List(), 0);
  EXPECT_FALSE(r.Ok());
  EXPECT_TRUE(r.Message().contains(QStringLiteral("没有完成"))) << r.Message();
  // An entry whose file is gone is dropped.
  ASSERT_TRUE(QFile::remove(Path("show.wmv.recording")));
  // Pending drops an entry whose temporary file is gone and removes its file from the list.
  EXPECT_TRUE(TUnfinishedRecordings::Pending(List()).empty());
  EXPECT_EQ(QDir(List()).entryList(QDir::Files).size(), 0);
}

TEST_F(RecordingFile, AnUnfinishedRecordingIsRebuiltFromItsPacketsAndDecodesCleanly) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  const struct {
    const char* Name;
    qint64 Cut;  // bytes lost at the end: a packet half written
  } cases[] = {{"whole packets", 0}, {"cut in a packet", 1000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Name);
    // Four seconds, about 121 frames, left as a killed recorder would leave them.
    const QString unfinished = Crashed("show.wmv", 4.0, c.Cut);
    ASSERT_TRUE(TAsfRepair::IsUnfinished(unfinished));
    // Its header says nothing of the recording in it.
    double before = 0;
    // Streams writes the duration the header claims into before.
    MediaProbe::Streams(unfinished, &before);
    EXPECT_LT(before, 1.0);

    TAsfRepair::TReport report;
    // Repair rebuilds the target from the packets and removes the unfinished file on success.
    const TAvResult r = TAsfRepair::Repair(unfinished, Path("show.wmv"), &report);
    ASSERT_TRUE(r.Ok()) << r.Message();
    EXPECT_FALSE(QFileInfo::exists(unfinished));
    EXPECT_FALSE(TAsfRepair::IsUnfinished(Path("show.wmv")));
    EXPECT_NEAR(report.Seconds, 4.0, 0.6);
    // More than 90 of about 121 frames must survive, with or without a cut packet.
    EXPECT_GT(report.VideoFrames, 90);
    double duration = 0, start = 0;
    // Exactly two streams, the picture and the sound.
    ASSERT_EQ(MediaProbe::Streams(Path("show.wmv"), &duration, &start).size(), 2u);
    EXPECT_NEAR(duration - start, 4.0, 0.6);
    // An empty string means ffmpeg reported no decode errors.
    EXPECT_EQ(MediaProbe::DecodeErrors(Path("show.wmv")), "");
    // Seekable again: the index is back.
    QByteArray out;
    // Seeking to 2.5 s and decoding one frame relies on the rebuilt index.
    EXPECT_TRUE(MediaProbe::Run("ffmpeg",
                                {"-nostdin", "-v", "error", "-ss", "2.5", "-i", Path("show.wmv"),
                                 "-frames:v", "1", "-f", "null", "-"},
                                &out));
    // Cleared so the next case repairs into a fresh target.
    QFile::remove(Path("show.wmv"));
  }
}

TEST_F(RecordingFile, WhatCannotBeRepairedIsKeptAsItWas) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  // 200000 bytes of 'x', nothing a repair can parse.
  const QByteArray garbage(200000, 'x');
  ASSERT_TRUE(Write(Path("bad.wmv.recording"), garbage));
  const TAvResult r = TAsfRepair::Repair(Path("bad.wmv.recording"), Path("bad.wmv"));
  EXPECT_FALSE(r.Ok());
  EXPECT_EQ(Read(Path("bad.wmv.recording")), garbage);
  EXPECT_FALSE(QFileInfo::exists(Path("bad.wmv")));
  // No intermediate file is left behind, neither the target nor a .repairing file.
  EXPECT_FALSE(QFileInfo::exists(Path("bad.wmv.repairing")));
}

TEST_F(RecordingFile, TheNextStartRepairsEveryListedRecordingOnce) {
  if (const QString m = Missing(); !m.isEmpty()) GTEST_SKIP() << m;
  const QString unfinished = Crashed("a.wmv", 2.0);
  // Both leftovers are listed by hand: a real crashed recording and 5000 junk bytes.
  ASSERT_FALSE(TUnfinishedRecordings::Add(List(), unfinished, Path("a.wmv")).isEmpty());
  const QString broken = Path("b.wmv.recording");
  ASSERT_TRUE(Write(broken, QByteArray(5000, 'x')));
  ASSERT_FALSE(TUnfinishedRecordings::Add(List(), broken, Path("b.wmv")).isEmpty());

  const auto outcomes = TRecordingRecovery::RepairPending(List());
  ASSERT_EQ(outcomes.size(), 2u);
  // Exactly one of the two is repaired.
  EXPECT_TRUE(outcomes[0].Repaired != outcomes[1].Repaired);
  for (const auto& o : outcomes) {
    SCOPED_TRACE(o.Target.toStdString());
    const QString notice = TRecordingRecovery::Notice(o);
    // Each notice names its target in the platform's separators and contains the fragment for its
    // outcome.
    EXPECT_TRUE(notice.contains(QDir::toNativeSeparators(o.Target))) << notice;
    EXPECT_TRUE(notice.contains(o.Repaired ? QStringLiteral("已修复") : QStringLiteral("无法修复")))
        << notice;
  }
  EXPECT_EQ(MediaProbe::DecodeErrors(Path("a.wmv")), "");
  EXPECT_FALSE(QFileInfo::exists(unfinished));
  // The file that could not be repaired stays for the user, told once.
  EXPECT_TRUE(QFileInfo::exists(broken));
  // A second pass finds nothing: the unrepairable entry is dropped after one notice, though its
  // file stays.
  EXPECT_TRUE(TRecordingRecovery::RepairPending(List()).empty());

  // Asked by name, a complete file needs nothing.
  const auto complete = TRecordingRecovery::RepairFile(Path("a.wmv"), List());
  EXPECT_TRUE(complete.WasComplete);
  EXPECT_FALSE(complete.Repaired);
}
