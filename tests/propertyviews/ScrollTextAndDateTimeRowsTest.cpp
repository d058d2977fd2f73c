/*
 * Tests the scrolling text's direction row and the date-time view's format row. Direction cases
 * show a model per direction, show it again with a different direction and choose the name back.
 * They then check the number stored in the model and the bag, and that the reversed caption
 * display is not written back. Date-time tests pin the view's Clock to a fixed moment and read
 * again, so the four format items are known strings. They check which item a stored format shows
 * and which format a chosen item stores.
 */
#include <QComboBox>

#include "PropertyViewsFixture.h"
#include "entity/designed/uMediaData.h"
#include "entity/media/datetime/uDateTimeText.h"
#include "entity/media/datetime/uMediaObject_DateTime.h"
#include "entity/media/scrolltext/uMediaObject_ScrollText.h"
#include "views/property/views/uPropertyView_DateTime.h"

namespace {

// The direction row lists "向右" first but shows and stores by name.
struct TDirectionCase {
  // Compared as an int with the bag's item 5, so the model and the bag must hold the same number.
  TScrollDirect Stored;
  const char* Shown;
};

class ScrollDirectionRow : public PropertyViewsFixture,
                           public ::testing::WithParamInterface<TDirectionCase> {};

TEST_P(ScrollDirectionRow, ShowsAndStoresTheDirectionByName) {
  const auto [stored, shown] = GetParam();
  auto media = CreateMediaObject<TMediaObject_ScrollText>();
  media->FCaption = QStringLiteral("AB");
  media->Direct = stored;
  ASSERT_NE(Show(*media), nullptr);
  TPropertyGridRow* row = RowNamed("滚动方向");
  EXPECT_EQ(row->Items(), QStringList({QStringLiteral("向右"), QStringLiteral("向左"),
                                       QStringLiteral("向上"), QStringLiteral("向下")}));
  EXPECT_EQ(row->DisplayText(), QString::fromUtf8(shown));

  // Chosen from another direction, the name stores the same number.
  media->Direct = TScrollDirect((stored + 1) % 4);
  Show(*media);
  Choose(RowNamed("滚动方向"), QString::fromUtf8(shown));
  EXPECT_EQ(media->Direct, stored);
  EXPECT_EQ(media->MediaData->ItemInteger(5, -1), int(stored));
  // The caption row follows the new display order, and a later edit of
  // another row leaves the typed caption as it was.
  EXPECT_EQ(RowNamed("文字标题")->DisplayText(),
            QString::fromLatin1(stored == sdRight ? "BA" : "AB"));
  // Editing an unrelated row posts again; FCaption staying AB shows that the reversed text BA
  // shown for sdRight is not written back.
  Enter(RowNamed("顶坐标"), QStringLiteral("21"));
  EXPECT_EQ(media->Top, 21);
  EXPECT_EQ(media->FCaption, QStringLiteral("AB"));
}

INSTANTIATE_TEST_SUITE_P(FourDirections, ScrollDirectionRow,
                         ::testing::Values(TDirectionCase{sdLeft, "向左"},
                                           TDirectionCase{sdRight, "向右"},
                                           TDirectionCase{sdUp, "向上"},
                                           TDirectionCase{sdDown, "向下"}));

class ScrollTextRows : public PropertyViewsFixture {};

TEST_F(ScrollTextRows, DirectionWithoutANameIsLeftUnsetAndUntouched) {
  auto media = CreateMediaObject<TMediaObject_ScrollText>();
  // 9 is none of the four named directions.
  media->Direct = 9;
  Show(*media);
  auto* combo = qobject_cast<QComboBox*>(RowNamed("滚动方向")->Editor());
  ASSERT_NE(combo, nullptr);
  // No item is selected, and editing another row below leaves the bag's item 5 at 9.
  EXPECT_EQ(combo->currentIndex(), -1);
  Enter(RowNamed("左坐标"), QStringLiteral("33"));
  EXPECT_EQ(media->Left, 33);
  EXPECT_EQ(media->MediaData->ItemInteger(5, -1), 9);
}

// 7 March 2010, 9:05: year, month, day and hour without leading zeros.
QDateTime FixedTime() {
  return QDateTime(QDate(2010, 3, 7), QTime(9, 5));
}

// Index i matches the stored format used in the cases: 00:00, 00-00 00:00, 00-00-00 00:00 and
// x年x月x日.
const QStringList FixedItems = {
    QStringLiteral("9:05  (时:分)"), QStringLiteral("3-7 9:05  (月-日 时:分)"),
    QStringLiteral("2010-3-7 9:05  (年-月-日 时:分)"), QStringLiteral("2010年3月7日  (x年x月x日)")};

struct TFormatCase {
  const char* Stored;
  // Index into FixedItems expected as the display text for Stored.
  int ShownIndex;
  int ChosenIndex;
  const char* StoredAfter;
};

class DateTimeRows : public PropertyViewsFixture {
 protected:
  // Shows the media with the view's clock at FixedTime().
  TPropertyView_DateTime* ShowAtFixedTime(TMediaObject_DateTime& Media) {
    // Show reads the rows with the view's own clock; setting Clock and reading again rebuilds the
    // items at FixedTime.
    auto* view = dynamic_cast<TPropertyView_DateTime*>(Show(Media));
    // EXPECT rather than ASSERT, because ASSERT_* can only return from a void function; callers
    // ASSERT on the returned pointer.
    EXPECT_NE(view, nullptr);
    if (!view) return nullptr;
    view->Clock = FixedTime;
    view->ReadMediaData();
    return view;
  }
};

class DateTimeFormatRow : public DateTimeRows, public ::testing::WithParamInterface<TFormatCase> {};

TEST_P(DateTimeFormatRow, ListsTheTimeInTheFourFormatsAndStoresTheChosenFormat) {
  const TFormatCase& c = GetParam();
  auto media = CreateMediaObject<TMediaObject_DateTime>();
  media->DateTimeFormat = QString::fromUtf8(c.Stored);
  ASSERT_NE(ShowAtFixedTime(*media), nullptr);
  TPropertyGridRow* row = RowNamed("日期时间");
  EXPECT_EQ(row->Items(), FixedItems);
  EXPECT_EQ(row->DisplayText(), FixedItems[c.ShownIndex]);

  Choose(row, FixedItems[c.ChosenIndex]);
  EXPECT_EQ(media->DateTimeFormat, QString::fromUtf8(c.StoredAfter));
  // The bag's item 13 receives the same format string as the model.
  EXPECT_EQ(media->MediaData->ItemString(13), QString::fromUtf8(c.StoredAfter));
}

INSTANTIATE_TEST_SUITE_P(Formats, DateTimeFormatRow,
                         ::testing::Values(TFormatCase{"00:00", 0, 2, "00-00-00 00:00"},
                                           TFormatCase{"00-00 00:00", 1, 0, "00:00"},
                                           TFormatCase{"00-00-00 00:00", 2, 3, "x年x月x日"},
                                           TFormatCase{"x年x月x日", 3, 1, "00-00 00:00"},
                                           // A format the list does not know shows the first item.
                                           TFormatCase{"hh:nn", 0, 2, "00-00-00 00:00"}));

TEST_F(DateTimeRows, EachReadListsTheTimeOfThatRead) {
  auto media = CreateMediaObject<TMediaObject_DateTime>();
  TPropertyView_DateTime* view = ShowAtFixedTime(*media);
  ASSERT_NE(view, nullptr);
  // Replacing the clock changes nothing by itself; the items change only once ReadMediaData runs
  // again.
  view->Clock = [] { return QDateTime(QDate(1999, 12, 31), QTime(23, 59)); };
  view->ReadMediaData();
  EXPECT_EQ(
      RowNamed("日期时间")->Items(),
      QStringList({QStringLiteral("23:59  (时:分)"), QStringLiteral("12-31 23:59  (月-日 时:分)"),
                   QStringLiteral("1999-12-31 23:59  (年-月-日 时:分)"),
                   QStringLiteral("1999年12月31日  (x年x月x日)")}));
  // The static FormatItems builds the same list the row shows, from the given time alone.
  EXPECT_EQ(TPropertyView_DateTime::FormatItems(FixedTime()), FixedItems);
}

TEST_F(DateTimeRows, AValueMatchingNoItemStoresTheClockFormat) {
  auto media = CreateMediaObject<TMediaObject_DateTime>();
  media->DateTimeFormat = QStringLiteral("x年x月x日");
  ASSERT_NE(ShowAtFixedTime(*media), nullptr);
  // 9:06 is none of the items listed at 9:05, so the view stores the first of TDateTimeText's
  // formats.
  RowNamed("日期时间")->PostValue(QStringLiteral("9:06  (时:分)"));
  EXPECT_EQ(media->DateTimeFormat, TDateTimeText::Formats().first());
  EXPECT_EQ(media->DateTimeFormat, QStringLiteral("00:00"));
}

}  // namespace
