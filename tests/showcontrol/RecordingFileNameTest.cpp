/*
 * Checks that TRecordingFileName::NextFree turns a wanted recording path into one that no file in
 * its folder takes, and that it counts files still under their ".recording" name as taken. Each
 * case writes empty files into a fresh temporary folder and compares full paths.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QTemporaryDir>

#include "business/show/uRecordingFileName.h"

namespace {

TEST(RecordingFileName, AnEarlierRecordingIsNeverTheNextOnesFile) {
  const struct {
    const char* Case;
    QStringList Existing;
    const char* File;
    const char* Expected;
  } cases[] = {
      {"nothing there yet", {}, "视频1.wmv", "视频1.wmv"},
      {"a number counts on", {"视频1.wmv"}, "视频1.wmv", "视频2.wmv"},
      {"past every taken number",
       {"视频1.wmv", "视频2.wmv", "视频3.wmv"},
       "视频1.wmv",
       "视频4.wmv"},
      {"a name without a number", {"take.wmv"}, "take.wmv", "take(2).wmv"},
      {"and its next", {"take.wmv", "take(2).wmv"}, "take.wmv", "take(3).wmv"},
      {"a number in the middle stays", {"a1b.wmv"}, "a1b.wmv", "a1b(2).wmv"},
      // Written under its temporary name, or left unfinished there.
      {"a recording under way", {"视频1.wmv.recording"}, "视频1.wmv", "视频2.wmv"},
      {"and one that follows", {"视频1.wmv", "视频2.wmv.recording"}, "视频1.wmv", "视频3.wmv"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    QTemporaryDir dir;
    for (const QString& name : c.Existing) {
      QFile f(dir.filePath(name));
      ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    }
    // A trailing number is raised past the highest taken one, so 视频1 with 1 to 3 taken gives 视频4.
    // A name without one gets "(2)", then "(3)".
    EXPECT_EQ(TRecordingFileName::NextFree(dir.filePath(QString::fromUtf8(c.File))),
              dir.filePath(QString::fromUtf8(c.Expected)));
  }
  // An empty path gives back an empty path.
  EXPECT_EQ(TRecordingFileName::NextFree(QString()), QString());
}

}  // namespace
