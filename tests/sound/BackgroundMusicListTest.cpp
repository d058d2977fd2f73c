// The play list's moves and the players' level scale.

#include <gtest/gtest.h>

#include <cmath>

#include "common/components/sound/uSoundLevel.h"
#include "entity/media/backgroundmusic/uBackgroundMusicList.h"

namespace {

// Adds /m/1.wav up to /m/Count.wav, then sets CurrentIndex directly with no check, so a case can
// start past either end of the list.
void Fill(TBackgroundMusicList& List, int Count, int Current) {
  for (int i = 0; i < Count; ++i) List.Add(QString("/m/%1.wav").arg(i + 1));
  List.CurrentIndex = Current;
}

}  // namespace

// Each case makes one move on a fresh list. The 'c' cases show that a stored index past either end
// is left as it is (7 stays 7) yet reads as the first file. Next from such an index lands on 0. An
// empty list answers an empty path and keeps index 0.
TEST(BackgroundMusicList, MovesWrapAtBothEndsAndAnEmptyListAnswersNothing) {
  const struct {
    int Count;
    int Current;
    char Move;  // 'n' Next, 'p' Previous, 'f' First, 'c' current only
    int NewIndex;
    const char* Path;
  } cases[] = {
      {3, 0, 'n', 1, "/m/2.wav"},   {3, 2, 'n', 0, "/m/1.wav"},  // the last wraps to the first
      {3, 0, 'p', 2, "/m/3.wav"},                                // the first wraps to the last
      {3, 2, 'p', 1, "/m/2.wav"},   {3, 2, 'f', 0, "/m/1.wav"},
      {3, 7, 'c', 7, "/m/1.wav"},    // a stored index past the end: the first
      {3, -4, 'c', -4, "/m/1.wav"},  // and before the start
      {3, 7, 'n', 0, "/m/1.wav"},   {0, 0, 'n', 0, ""},
      {0, 0, 'p', 0, ""},           {0, 0, 'f', 0, ""},
      {0, 0, 'c', 0, ""},
  };
  for (const auto& c : cases) {
    TBackgroundMusicList list;
    Fill(list, c.Count, c.Current);
    QString path;
    switch (c.Move) {
      case 'n':
        path = list.Next();
        break;
      case 'p':
        path = list.Previous();
        break;
      case 'f':
        path = list.First();
        break;
      default:
        path = list.GetSoundPath();
        break;
    }
    SCOPED_TRACE(testing::Message() << c.Count << " items, at " << c.Current << ", " << c.Move);
    EXPECT_EQ(path, QString::fromUtf8(c.Path));
    EXPECT_EQ(list.CurrentIndex, c.NewIndex);
    // The list must have a current item exactly when it has items, even while the stored index
    // lies outside it.
    EXPECT_EQ(list.GetCurrentItem() != nullptr, c.Count > 0);
  }
}

// LoadSoundFiles must replace the three files rather than append to them, and must reset the index
// from 2 to 0. An explicit index past the end (5 of 2) gives an empty path, unlike an out-of-range
// current index, which falls back to the first file.
TEST(BackgroundMusicList, LoadingFilesReplacesTheListAndNoneEmptiesIt) {
  TBackgroundMusicList list;
  Fill(list, 3, 2);
  list.LoadSoundFiles({"/a.mp3", "/b.mp3"});
  EXPECT_EQ(list.Paths(), QStringList({"/a.mp3", "/b.mp3"}));
  EXPECT_EQ(list.CurrentIndex, 0);
  EXPECT_EQ(list.GetSoundPath(5), QString());
  list.LoadSoundFiles({});
  EXPECT_EQ(list.Count(), 0);
}

// Levels of 10000 and above give 0, and levels of zero or below give the -10000 floor. 2147483647
// * 4 lies beyond the int range, so it must still clamp to 0 rather than wrap round.
TEST(SoundLevel, TheLevelScaleKeepsItsDecibelsAndClampsWhatLiesOutside) {
  const struct {
    long long Level;
    int Volume;  // hundredths of a dB
  } cases[] = {
      {10000, 0},
      {4500, -867},
      {2500, -1505},
      {1, -9247},
      {0, -10000},
      {-5, -10000},
      {-2147483648LL, -10000},
      {20000, 0},
      {2147483647LL * 4, 0},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(TSoundLevel::ToVolume(c.Level), c.Volume) << c.Level;
    const double gain = TSoundLevel::ToGainDb(c.Level);
    // At the floor the gain must be minus infinity, not -100 dB; everywhere else it is exactly the
    // volume divided by 100.
    if (c.Volume == -10000)
      EXPECT_TRUE(std::isinf(gain) && gain < 0) << c.Level;
    else
      EXPECT_DOUBLE_EQ(gain, c.Volume / 100.0) << c.Level;
  }
  // An exact comparison: 2500 must give the double -15.05 itself, not merely a value near it.
  EXPECT_EQ(TSoundLevel::ToGainDb(2500), -15.05);
}
