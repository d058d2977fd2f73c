/*
 * Tests the cursor list read from a folder of CursorN.ico files, and TCursorFile, which turns icon
 * or cursor container bytes into a picture with a hotspot. Each TCursorProgramme writes the files
 * made by MakeIco into its own temporary folder. Build creates the page manager over that folder,
 * and List() and Cursor() reach its cursor list and the current page's cursor. The last test reads
 * the folder named by CADMYRA_SHIPPED_CURSORS.
 */
#include <gtest/gtest.h>

#include <QDir>

#include "CursorFixture.h"
#include "entity/programme/pagemedia/uCursorFile.h"

using namespace cursortest;

namespace {

TEST(CursorList, NumberedFilesUpToTheFirstGap) {
  const struct {
    std::vector<int> present;
    int expectedCount;
  } cases[] = {
      {{1, 2, 3, 5}, 3},  // 4 is missing: 5 is never reached
      {{2, 3}, 0},        // no cursor 1: an empty list
      {{}, 0},
      {{1}, 1},
  };
  // Each case gets its own programme and temporary folder, so files from earlier cases are never
  // seen.
  for (const auto& c : cases) {
    TCursorProgramme p;
    QDir().mkpath(p.Folder());
    for (int n : c.present) p.AddCursor(n, MakeIco(MarkedPicture({8, 8}, {1, 1}), QPoint(1, 1)));
    p.Build();
    EXPECT_EQ(p.List().Count(), c.expectedCount);
    // File paths are indexed from 0 but pictures are numbered from 1: index i is CursorN with N =
    // i + 1.
    for (int i = 0; i < c.expectedCount; ++i) {
      EXPECT_EQ(p.List().GetFilePath(i), p.Folder() + QStringLiteral("Cursor%1.ico").arg(i + 1));
      EXPECT_FALSE(p.List().GetCursorPicture(i + 1).isNull());
    }
    // One past the last entry there is neither a path nor a picture.
    EXPECT_EQ(p.List().GetFilePath(c.expectedCount), QString());
    EXPECT_TRUE(p.List().GetCursorPicture(c.expectedCount + 1).isNull());
    // The Disable.ico path is reported even though no such file was written here.
    EXPECT_EQ(p.List().GetDisableCursorPath(), p.Folder() + "Disable.ico");
  }
}

TEST(CursorList, StoredNumberOutsideTheListFallsBackToOne) {
  TCursorProgramme p;
  for (int n = 1; n <= 3; ++n) p.AddCursor(n, MakeIco(MarkedPicture({8, 8}, {0, 0}), QPoint()));
  p.Build();
  const struct {
    int stored;
    int used;
  } cases[] = {{1, 1}, {3, 3}, {7, 1}, {0, 1}, {-2, 1}, {4, 1}};
  for (const auto& c : cases) {
    p.Cursor().FCurrentIndex = c.stored;
    EXPECT_EQ(p.Cursor().GetCurrentCursor(), c.used) << c.stored;
  }
  // Without any cursor the answer is still 1, which then has no picture.
  TCursorProgramme empty;
  empty.Build();
  EXPECT_EQ(empty.Cursor().GetCurrentCursor(), 1);
  EXPECT_TRUE(empty.List().GetCursorPicture(1).isNull());
}

TEST(CursorList, FileThatIsNotAnIconKeepsItsNumberButHasNoPicture) {
  TCursorProgramme p;
  p.AddCursor(1, MakeIco(MarkedPicture({8, 8}, {0, 0}), QPoint()));
  p.AddCursor(2, QByteArray("not an icon at all, just text"));
  p.AddCursor(3, MakeIco(MarkedPicture({8, 8}, {0, 0}), QPoint()));
  p.Build();
  // The count stops at the first missing number, not at an unreadable file, so cursor 2 counts but
  // has a null picture.
  EXPECT_EQ(p.List().Count(), 3);
  EXPECT_TRUE(p.List().GetCursorPicture(2).isNull());
  EXPECT_FALSE(p.List().GetCursorPicture(3).isNull());
}

TEST(CursorFile, HotspotFromTheCursorContainerOrTheIconCentre) {
  const struct {
    const char* name;
    QSize size;
    std::optional<QPoint> stored;
    QPoint expected;
  } cases[] = {
      {"cursor at its tip", {32, 32}, QPoint(0, 0), {0, 0}},
      {"cursor inside", {16, 16}, QPoint(5, 9), {5, 9}},
      {"icon: centre", {32, 32}, std::nullopt, {16, 16}},
      {"hotspot beyond the picture is kept inside", {16, 16}, QPoint(40, 3), {15, 3}},
  };
  // Without a hotspot MakeIco writes a type 1 icon, and the centre is used: 32 / 2 gives (16, 16).
  // A stored x of 40 on a 16-wide picture is clamped to 15, the last column, while y 3 is kept.
  for (const auto& c : cases) {
    const TCursorPicture picture =
        TCursorFile::FromData(MakeIco(MarkedPicture(c.size, {0, 0}), c.stored));
    ASSERT_FALSE(picture.isNull()) << c.name;
    EXPECT_EQ(picture.Image.size(), c.size) << c.name;
    EXPECT_EQ(picture.HotSpot, c.expected) << c.name;
  }
}

TEST(CursorFile, DamagedDataGivesNoPicture) {
  const QByteArray good = MakeIco(MarkedPicture({8, 8}, {0, 0}), QPoint(1, 1));
  QByteArray wrongType = good;
  // MakeIco writes the container type at byte 2 (1 or 2), so 7 is neither. Byte 4 is the low byte
  // of the image count, so 0 means no images.
  wrongType[2] = 7;
  QByteArray noImages = good;
  noImages[4] = 0;
  // The header and entry end at byte 22, so 10 bytes cut into the entry and 40 bytes stop 18 bytes
  // into the 40-byte DIB header.
  const QByteArray cases[] = {QByteArray(), good.left(10), good.left(40), wrongType, noImages};
  for (const QByteArray& data : cases) EXPECT_TRUE(TCursorFile::FromData(data).isNull());
}

TEST(ShippedCursors, NumberedCursorsAndTheDisabledPictureAreReadable) {
  TPageMedia_CursorList list(QStringLiteral(CADMYRA_SHIPPED_CURSORS));
  ASSERT_GE(list.Count(), 3);
  for (int n = 1; n <= list.Count(); ++n) {
    const TCursorPicture picture = list.GetCursorPicture(n);
    ASSERT_FALSE(picture.isNull()) << n;
    EXPECT_EQ(picture.Image.size(), QSize(32, 32)) << n;
    // The hotspot is on the drawn part, where the pointer really points.
    EXPECT_GT(qAlpha(picture.Image.pixel(picture.HotSpot)), 0) << n;
  }
  // Cursor 1's hotspot is its top-left pixel.
  EXPECT_EQ(list.GetCursorPicture(1).HotSpot, QPoint(0, 0));
  EXPECT_FALSE(TCursorFile::Load(list.GetDisableCursorPath()).isNull());
}

}  // namespace
