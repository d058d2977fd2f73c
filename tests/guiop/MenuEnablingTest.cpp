/*
 * Checks the menu-enabling rules as truth tables. Each row feeds its inputs to one static
 * TMenuEnabling function and compares every returned flag with the expected one. A failing row is
 * named by its inputs. The record buttons are checked separately, from Initial() through
 * AfterStartDelay.
 */
#include <gtest/gtest.h>

#include "business/guiop/uMenuEnabling.h"

namespace {

// By these rows, LockView and UnlockView appear only while recording, and the lock state picks
// which one. Set and cancel main music follow Music alone. For example, {true, true, false}
// (recording, locked, no music) gives UnlockView and SetMainMusic only.
TEST(MenuEnabling, ControlMenu) {
  const struct {
    bool Recording, Locked, Music;
    bool LockView, UnlockView, SetMusic, CancelMusic;
  } rows[] = {
      {false, false, false, false, false, true, false},
      {false, true, true, false, false, false, true},  // a stale lock means nothing when stopped
      {true, false, false, true, false, true, false},
      {true, true, false, false, true, true, false},
      {true, false, true, true, false, false, true},
  };
  for (const auto& r : rows) {
    const auto m = TMenuEnabling::ControlMenu(r.Recording, r.Locked, r.Music);
    // Prints the three inputs as digits, e.g. "110", on every failure raised inside this loop
    // pass.
    SCOPED_TRACE(testing::Message() << r.Recording << r.Locked << r.Music);
    EXPECT_EQ(m.LockView, r.LockView);
    EXPECT_EQ(m.UnlockView, r.UnlockView);
    EXPECT_EQ(m.SetMainMusic, r.SetMusic);
    EXPECT_EQ(m.CancelMainMusic, r.CancelMusic);
  }
}

// By the rows, Align needs an active media, and FullScreen needs both an active media and a
// full-screen-capable one.
TEST(MenuEnabling, AlignMenu) {
  const struct {
    bool Active, FullScreenMedia, Align, FullScreen;
  } rows[] = {
      {false, false, false, false},
      {false, true, false, false},
      {true, false, true, false},
      {true, true, true, true},
  };
  for (const auto& r : rows) {
    const auto m = TMenuEnabling::AlignMenu(r.Active, r.FullScreenMedia);
    EXPECT_EQ(m.Align, r.Align) << r.Active << r.FullScreenMedia;
    EXPECT_EQ(m.FullScreen, r.FullScreen) << r.Active << r.FullScreenMedia;
  }
}

// By the rows, NewCurrentView follows BelowTop alone. LockView and UnlockView appear only when not
// stopped, chosen by Locked. The music pair follows Music regardless of the other inputs, e.g.
// {true, false, false, true} gives NewCurrentView, LockView and CancelMainMusic.
TEST(MenuEnabling, PageBrowseMenu) {
  const struct {
    bool BelowTop, Stopped, Locked, Music;
    bool NewCurrentView, LockView, UnlockView, SetMusic, CancelMusic;
  } rows[] = {
      {false, true, false, false, false, false, false, true, false},
      {true, true, true, false, true, false, false, true, false},
      {true, false, false, true, true, true, false, false, true},
      {false, false, true, false, false, false, true, true, false},
  };
  for (const auto& r : rows) {
    const auto m = TMenuEnabling::PageBrowseMenu(r.BelowTop, r.Stopped, r.Locked, r.Music);
    SCOPED_TRACE(testing::Message() << r.BelowTop << r.Stopped << r.Locked << r.Music);
    EXPECT_EQ(m.NewCurrentView, r.NewCurrentView);
    EXPECT_EQ(m.LockView, r.LockView);
    EXPECT_EQ(m.UnlockView, r.UnlockView);
    EXPECT_EQ(m.SetMainMusic, r.SetMusic);
    EXPECT_EQ(m.CancelMainMusic, r.CancelMusic);
  }
}

// AfterStartDelay gets the initial buttons and a play state. Only Playing swaps Start off and Stop
// on; Paused and Stopped hand back the initial pair.
TEST(MenuEnabling, RecordButtonsFlipOnlyWhenPlaying) {
  const auto initial = TMenuEnabling::Initial();
  EXPECT_TRUE(initial.Start);
  EXPECT_FALSE(initial.Stop);
  const auto playing = TMenuEnabling::AfterStartDelay(TPlayState::Playing, initial);
  EXPECT_FALSE(playing.Start);
  EXPECT_TRUE(playing.Stop);
  for (TPlayState state : {TPlayState::Paused, TPlayState::Stopped}) {
    const auto other = TMenuEnabling::AfterStartDelay(state, initial);
    EXPECT_TRUE(other.Start);
    EXPECT_FALSE(other.Stop);
  }
}

}  // namespace
