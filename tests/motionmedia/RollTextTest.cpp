/*
 * Tests the roll-text media, which shows one entry of its string list at a time in its Text. The
 * fixture's Make adds the media to the current page, sets the list and builds the designed media
 * with a clock that returns Now, then refreshes it. Tests move between entries with
 * SetCurrentIndex, Next, Previous and First, drive automatic flipping by passing chosen
 * millisecond values to DoRollText, and read CurrentIndex and Text. A last test saves a project
 * while the media is partway through its list and reads it back in a second fixture.
 */
#include <gtest/gtest.h>

#include "entity/media/rolltext/uDesignedMedia_RollText.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "project/ProjectFixture.h"

namespace {

class RollTextMedia : public ::testing::Test {
 protected:
  // Every test calls this first; Media and Designed are plain pointers into objects owned by the
  // fixture's project, and the designed media is owned by Media->DesignedMedia.
  void Make(const QStringList& Texts) {
    TDesignedObject& item = P.Current().FDesignedObjectList->AddMedia("TMediaObject_RollText");
    Media = static_cast<TMediaObject_RollText*>(item.MediaObject.get());
    Media->TextList.Strings = Texts;
    // The lambda captures this, so the media reads the fixture's current Now each time it asks for
    // the time.
    Media->DesignedMedia =
        std::make_unique<TDesignedMedia_RollText>(Media, true, [this] { return Now; });
    Designed = static_cast<TDesignedMedia_RollText*>(Media->DesignedMedia.get());
    Designed->RefreshMedia();
  }

  TProjectFixture P{TKinds::Real};
  // Clock value in milliseconds, moved by hand. The timeline below flips every 5000 with a
  // 5-second pause.
  std::int64_t Now = 50000;
  TMediaObject_RollText* Media = nullptr;
  TDesignedMedia_RollText* Designed = nullptr;
};

TEST_F(RollTextMedia, NavigationWithAndWithoutWrapping) {
  Make({"一", "二", "三"});
  struct Case {
    int From;
    const char* Step;
    bool Circular;
    int To;
  };
  // From the last entry 2, next stays at 2 without wrapping and goes to 0 with it. From entry 0,
  // previous wraps to 2 or stays at 0.
  const Case cases[] = {
      {2, "next", false, 2},     {2, "next", true, 0},  {0, "previous", true, 2},
      {0, "previous", false, 0}, {1, "next", false, 2}, {1, "previous", false, 0},
  };
  for (const Case& c : cases) {
    Designed->SetCurrentIndex(c.From);
    if (QLatin1String(c.Step) == QLatin1String("next"))
      Designed->Next(c.Circular);
    else
      Designed->Previous(c.Circular);
    EXPECT_EQ(Designed->CurrentIndex(), c.To) << c.Step << " from " << c.From;
    // Text follows the index on every move, not only the index itself.
    EXPECT_EQ(Media->Text, Media->TextList.Strings.at(c.To));
  }
  Designed->SetCurrentIndex(7);  // outside the list: ignored
  // The last case left the index at 0, and the out-of-range call keeps it there.
  EXPECT_EQ(Designed->CurrentIndex(), 0);
}

TEST_F(RollTextMedia, AnEmptyListKeepsItsText) {
  Make({});
  Media->Text = QStringLiteral("原文");
  // Wrapping next, wrapping previous and First are each tried on the empty list, and none of them
  // touches Text.
  for (auto step : {+1, -1, 0}) {
    if (step > 0) Designed->Next(true);
    if (step < 0) Designed->Previous(true);
    if (step == 0) Designed->First();
  }
  EXPECT_EQ(Media->Text, QStringLiteral("原文"));
}

TEST_F(RollTextMedia, AutomaticFlippingFollowsTheClockOnlyWhileAShowPlaysIt) {
  Make({"一", "二", "三"});
  Media->AutoModel = true;
  Media->AutoModel_PauseTime = 5;
  // On the design panel nothing flips by itself.
  Designed->RefreshMedia();
  // Twenty seconds is four times the five-second pause, yet nothing flips before Play.
  Now += 20000;
  Designed->DoRollText(Now);
  EXPECT_EQ(Designed->CurrentIndex(), 0);

  Designed->Play();
  const struct {
    int AfterMs;
    int Index;
  } timeline[] = {{4999, 0}, {5000, 1}, {9999, 1}, {10000, 2}, {15000, 0}};
  const std::int64_t start = Now;
  for (const auto& t : timeline) {
    Designed->DoRollText(start + t.AfterMs);
    EXPECT_EQ(Designed->CurrentIndex(), t.Index) << t.AfterMs;
  }
  Designed->Pause();
  Designed->DoRollText(start + 60000);
  // Paused at the last timeline index 0, a minute later it is still 0.
  EXPECT_EQ(Designed->CurrentIndex(), 0);
}

TEST_F(RollTextMedia, PauseTimeIsClampedBeforeItIsMultiplied) {
  Make({"一", "二"});
  const struct {
    std::int32_t Seconds;
    std::int64_t Ms;
  } cases[] = {{0, 1000}, {-7, 1000}, {5, 5000}, {99999999, 3600000}, {2147483647, 3600000}};
  for (const auto& c : cases) {
    Media->AutoModel_PauseTime = c.Seconds;
    EXPECT_EQ(Designed->PauseMs(), c.Ms) << c.Seconds;
  }
}

TEST_F(RollTextMedia, AShortenedListShowsTheFirstEntryOnRefresh) {
  Make({"一", "二", "三"});
  Designed->SetCurrentIndex(2);
  Media->TextList.Strings = {"甲", "乙"};
  // Index 2 no longer exists in the two-entry list, so refresh falls back to entry 0 and its text.
  Designed->RefreshMedia();
  EXPECT_EQ(Designed->CurrentIndex(), 0);
  EXPECT_EQ(Media->Text, QStringLiteral("甲"));
}

}  // namespace

namespace {

TEST(RollTextFile, AProjectSavedMidwayComesBackAtTheEntryItShowed) {
  TProjectFixture p(TKinds::Real);
  const QString file = p.File("roll.cyp");
  {
    TDesignedObject& item = p.Current().FDesignedObjectList->AddMedia("TMediaObject_RollText");
    auto* media = static_cast<TMediaObject_RollText*>(item.MediaObject.get());
    media->TextList.Strings = {"一", "二", "三"};
    // Builds the designed media inside the project, so SetCurrentIndex has something to act on
    // before saving.
    media->CreateDesignedMedia(0, false, false, true);
    static_cast<TDesignedMedia_RollText*>(media->DesignedMedia.get())->SetCurrentIndex(1);
    ASSERT_TRUE(p.SaveAs(file));
  }
  // A separate fixture, so the entry shown comes from the file and not from memory.
  TProjectFixture q(TKinds::Real);
  const TLoadResult loaded = q.Load(file);
  ASSERT_FALSE(loaded.FileMissing || loaded.Damaged || loaded.NewerVersion);
  auto* media = static_cast<TMediaObject_RollText*>(
      q.Current().FDesignedObjectList->Item(0).MediaObject.get());
  auto* designed = static_cast<TDesignedMedia_RollText*>(media->DesignedMedia.get());
  EXPECT_EQ(media->Text, QStringLiteral("二"));
  EXPECT_EQ(designed->CurrentIndex(), 1);
  // The loaded media continues from the saved index: one step without wrapping goes from 1 to 2.
  designed->Next(false);
  EXPECT_EQ(media->Text, QStringLiteral("三"));
}

}  // namespace
