#pragma once

#include "entity/designed/uPlayState.h"

// Which commands of the main window's menus may be used, decided from the
// state of the show and the programme when a menu opens. Kept apart from
// the window so the rules can be checked without one.
class TMenuEnabling {
 public:
  struct TControlMenu {
    bool LockView = false;
    bool UnlockView = false;
    bool SetMainMusic = false;
    bool CancelMainMusic = false;
  };
  // "控制(&C)": the view lock only while recording, one of the pair at a
  // time; one of the main-music pair at a time.
  static TControlMenu ControlMenu(bool IsRecording, bool IsViewLocked, bool HasMainMusic);

  struct TAlignMenu {
    bool Align = false;       // "居中" and the six edge and centre alignments
    bool FullScreen = false;  // "全屏"
  };
  // The design panel's "对齐": only with an active designed media; full
  // screen only when a media can be made full-screen.
  static TAlignMenu AlignMenu(bool HasActiveDesignedMedia, bool HasFullScreenMedia);

  struct TPageBrowseMenu {
    bool NewCurrentView = false;
    bool LockView = false;
    bool UnlockView = false;
    bool SetMainMusic = false;
    bool CancelMainMusic = false;
  };
  // The page-view tree's pop-up: "新建当前视图" only below the top level;
  // the view lock pair off while the show is stopped.
  static TPageBrowseMenu PageBrowseMenu(bool IsNodeBelowTopLevel, bool IsShowStopped,
                                        bool IsViewLocked, bool HasMainMusic);

  struct TRecordButtons {
    bool Start = false;
    bool Stop = false;
  };
  // After a confirmed start the buttons flip only once the show is playing.
  static TRecordButtons AfterStartDelay(TPlayState PlayState, TRecordButtons Current);
  static TRecordButtons Initial() { return {true, false}; }
};
