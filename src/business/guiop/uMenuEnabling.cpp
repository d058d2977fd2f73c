/*
 * Turns show and programme state into enabled flags for the menus and record buttons; each
 * function builds a fresh struct from its inputs alone.
 */
#include "business/guiop/uMenuEnabling.h"

TMenuEnabling::TControlMenu TMenuEnabling::ControlMenu(bool IsRecording, bool IsViewLocked,
                                                       bool HasMainMusic) {
  TControlMenu m;
  // Only one of the lock pair is on while recording: recording and unlocked gives LockView true
  // and UnlockView false; not recording turns both off.
  m.LockView = IsRecording && !IsViewLocked;
  m.UnlockView = IsRecording && IsViewLocked;
  m.SetMainMusic = !HasMainMusic;
  m.CancelMainMusic = HasMainMusic;
  return m;
}

TMenuEnabling::TAlignMenu TMenuEnabling::AlignMenu(bool HasActiveDesignedMedia,
                                                   bool HasFullScreenMedia) {
  TAlignMenu m;
  m.Align = HasActiveDesignedMedia;
  m.FullScreen = HasActiveDesignedMedia && HasFullScreenMedia;
  return m;
}

TMenuEnabling::TPageBrowseMenu TMenuEnabling::PageBrowseMenu(bool IsNodeBelowTopLevel,
                                                             bool IsShowStopped, bool IsViewLocked,
                                                             bool HasMainMusic) {
  TPageBrowseMenu m;
  m.NewCurrentView = IsNodeBelowTopLevel;
  // The same pair rule, keyed on the show not being stopped.
  m.LockView = !IsShowStopped && !IsViewLocked;
  m.UnlockView = !IsShowStopped && IsViewLocked;
  m.SetMainMusic = !HasMainMusic;
  m.CancelMainMusic = HasMainMusic;
  return m;
}

TMenuEnabling::TRecordButtons TMenuEnabling::AfterStartDelay(TPlayState PlayState,
                                                             TRecordButtons Current) {
  // Playing gives Start off and Stop on; any other state keeps the buttons as passed.
  if (PlayState == TPlayState::Playing) return {false, true};
  return Current;
}
