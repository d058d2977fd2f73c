// Snapshots for undo: an object's state taken with the project writer and
// put back with the reader, including the values the stream leaves out when
// they are empty.

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "TestModel.h"
#include "common/components/persist/uObjectSnapshot.h"

namespace {

// One kind of object, the state a snapshot is taken in, and the change made
// after it.
template <class T>
struct TSnapshotCase {
  // Label handed to SCOPED_TRACE, so a failure names the case it came from.
  const char* Name;
  // Sets up the state the snapshot is taken in. It may do nothing, which leaves the object as its
  // default constructor made it.
  std::function<void(T&)> Before;
  // Must alter something the writer puts in the stream, or CheckComesBack stops at its first
  // assertion.
  std::function<void(T&)> Change;
};

// Snapshot, change, restore, compare: a case passes only when the restored object both matches the
// old bytes and writes exactly those bytes again.
template <class T>
void CheckComesBack(const TSnapshotCase<T>& Case) {
  SCOPED_TRACE(Case.Name);
  T object;
  Case.Before(object);
  const QByteArray before = TObjectSnapshot::OfComponent(object);
  Case.Change(object);
  // This is an ASSERT rather than an EXPECT because a change the stream cannot see would let the
  // restore checks below pass without testing anything.
  ASSERT_FALSE(TObjectSnapshot::Matches(object, before)) << "the change shows in the stream";
  TObjectSnapshot::RestoreComponent(object, before);
  EXPECT_TRUE(TObjectSnapshot::Matches(object, before));
  // A fresh snapshot compared byte for byte means values the stream leaves out when empty must be
  // empty again after the restore.
  EXPECT_EQ(TObjectSnapshot::OfComponent(object), before);
}

TEST(ObjectSnapshot, APictureComesBackAsItWas) {
  const TSnapshotCase<TTestPictureMedia> cases[] = {
      {"moved", [](auto& m) { m.Left = 40; },
       [](auto& m) {
         m.Left = 95;
         m.Top = -3;
       }},
      // An empty string is not stored: it must be emptied, not kept.
      {"path chosen after", [](auto&) {},
       [](auto& m) { m.PICPath = QStringLiteral("/图片/红.png"); }},
      {"path changed", [](auto& m) { m.PICPath = QStringLiteral("/a.png"); },
       [](auto& m) { m.PICPath = QStringLiteral("/b.png"); }},
      {"flags", [](auto&) {},
       [](auto& m) {
         m.IsTransparent = true;
         m.Alignment = TTestAlignment::taCenter;
       }},
  };
  for (const auto& c : cases) CheckComesBack(c);
}

TEST(ObjectSnapshot, NestedObjectsListsAndCollectionsComeBackEmpty) {
  const TSnapshotCase<TTestMemo> memos[] = {
      {"lines typed after", [](auto&) {},
       [](auto& m) {
         // The snapshot holds no Lines.Strings entry at all, so the restore must clear these two
         // lines rather than leave them.
         m.Lines.Strings = QStringList{QStringLiteral("一"), QStringLiteral("二")};
       }},
      {"font renamed", [](auto& m) { m.Font.Name = QStringLiteral("宋体"); },
       [](auto& m) { m.Font.Name.clear(); }},
  };
  for (const auto& c : memos) CheckComesBack(c);
  const TSnapshotCase<TTestView> views[] = {
      // A collection read with no items keeps the ones it has.
      {"media placed after", [](auto& v) { v.PageViewName = QStringLiteral("视图1"); },
       [](auto& v) {
         // The snapshot's collection has no items, so the restore must drop both added items even
         // though a plain read of an empty collection keeps them.
         v.PageViewMediaList.Add().Left = 5;
         v.PageViewMediaList.Add().Left = 6;
         v.Note = QStringLiteral("注释");
       }},
      {"one of two media gone",
       [](auto& v) {
         v.PageViewMediaList.Add().ZIndex = 1;
         v.PageViewMediaList.Add().ZIndex = 2;
       },
       [](auto& v) { v.PageViewMediaList.Delete(0); }},
  };
  for (const auto& c : views) CheckComesBack(c);
}

TEST(ObjectSnapshot, AnItemIsReadIntoANewItemAtAnyPlace) {
  TPersistentCollectionOf<TTestView> list;
  list.Add().PageViewName = QStringLiteral("甲");
  list.Add().PageViewName = QStringLiteral("丙");
  TTestView source;
  source.PageViewName = QStringLiteral("乙");
  source.PageViewMediaList.Add().Top = 77;
  const QByteArray item = TObjectSnapshot::OfItem(source);

  // Insert puts a default item at index 1 and moves the second name to index 2; ReadItem then
  // fills that new item from the bytes.
  TTestView& inserted = list.Insert(1);
  TObjectSnapshot::ReadItem(inserted, item);
  ASSERT_EQ(list.Count(), 3);
  EXPECT_EQ(list.Item(0).PageViewName, QStringLiteral("甲"));
  EXPECT_EQ(list.Item(1).PageViewName, QStringLiteral("乙"));
  EXPECT_EQ(list.Item(2).PageViewName, QStringLiteral("丙"));
  ASSERT_EQ(list.Item(1).PageViewMediaList.Count(), 1);
  EXPECT_EQ(list.Item(1).PageViewMediaList.Item(0).Top, 77);
  EXPECT_EQ(TObjectSnapshot::OfItem(list.Item(1)), item);

  list.Insert(3).PageViewName = QStringLiteral("丁");
  EXPECT_EQ(list.Item(3).PageViewName, QStringLiteral("丁")) << "at the end";
  // After the append the count is 4. Index 5 lies past it and -1 before the start, and neither
  // refused insert may change the count.
  EXPECT_THROW(list.Insert(5), std::out_of_range);
  EXPECT_THROW(list.Insert(-1), std::out_of_range);
  EXPECT_EQ(list.Count(), 4);
}

}  // namespace
