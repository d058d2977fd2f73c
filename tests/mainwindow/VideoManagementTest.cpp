/*
 * Tests how TVideoManagement saves a recording under another name. Its constructor takes a
 * callback that receives the proposed file name and returns the chosen destination, where an empty
 * string means cancelled, and SaveAsVideo reports the outcome as a TResult. Each fixture writes a
 * 3 MiB source file into its own temporary directory. The last test checks ForceWmvExtension on
 * its own.
 */
#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "views/video/uVideoManagement.h"

namespace {

// Fails the current test when the file cannot be created.
void Write(const QString& path, const QByteArray& data) {
  QFile f(path);
  ASSERT_TRUE(f.open(QIODevice::WriteOnly));
  f.write(data);
}

// Returns empty bytes for a missing file, so a test can compare contents without checking for
// existence first.
QByteArray Read(const QString& path) {
  QFile f(path);
  return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class VideoSaveAs : public ::testing::Test {
 protected:
  // 3 << 20 bytes is 3 MiB; Dir and Source are initialised before this body runs, so the path
  // already exists.
  VideoSaveAs() { Write(Source, QByteArray(3 << 20, 'v')); }
  // Stores the proposed name given to the callback in Preset, and answers with destination.
  TVideoManagement::TResult SaveAs(const QString& destination) {
    TVideoManagement videos([&](const QString& preset) {
      Preset = preset;
      return destination;
    });
    return videos.SaveAsVideo(Source);
  }
  QTemporaryDir Dir;
  QString Source = Dir.filePath("视频1.wmv");
  QString Preset;
};

TEST_F(VideoSaveAs, CopiesReplacingAnExistingFile) {
  const QString target = Dir.filePath("copy.wmv");
  Write(target, "old");
  EXPECT_EQ(SaveAs(target), TVideoManagement::TResult::Copied);
  EXPECT_EQ(Preset, QStringLiteral("视频1.wmv"));
  EXPECT_EQ(Read(target), Read(Source));
  // Exactly two files, the source and the copy, so no temporary or hidden file is left behind.
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 2);  // no leftovers
}

TEST_F(VideoSaveAs, RefusesTheRecordingItself) {
  const QByteArray before = Read(Source);
  // The "/./" spelling names the same file and must be refused just as the plain path is.
  for (const QString& same : {Source, Dir.path() + "/./视频1.wmv"}) {
    EXPECT_EQ(SaveAs(same), TVideoManagement::TResult::SameFile) << same.toStdString();
    EXPECT_EQ(Read(Source), before);
  }
}

TEST_F(VideoSaveAs, CancelledOrMissingCopiesNothing) {
  EXPECT_EQ(SaveAs(QString()), TVideoManagement::TResult::Cancelled);
  QFile::remove(Source);
  const QString target = Dir.filePath("copy.wmv");
  EXPECT_EQ(SaveAs(target), TVideoManagement::TResult::NoSource);
  EXPECT_FALSE(QFile::exists(target));
}

TEST_F(VideoSaveAs, FailedCopyLeavesNothingBehind) {
  // The target folder does not exist; only the source may remain afterwards.
  EXPECT_EQ(SaveAs(Dir.filePath("no/such/folder/copy.wmv")), TVideoManagement::TResult::CopyFailed);
  EXPECT_EQ(QDir(Dir.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// Any extension, in any case, is replaced, a missing one is added, and an empty name stays empty.
TEST(VideoFileName, ExtensionIsForcedToWmv) {
  EXPECT_EQ(TVideoManagement::ForceWmvExtension("/v/show.mp4"), "/v/show.wmv");
  EXPECT_EQ(TVideoManagement::ForceWmvExtension("/v/show"), "/v/show.wmv");
  EXPECT_EQ(TVideoManagement::ForceWmvExtension("/v/show.WMV"), "/v/show.wmv");
  EXPECT_EQ(TVideoManagement::ForceWmvExtension(""), "");
}

}  // namespace
