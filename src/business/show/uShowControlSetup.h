#pragma once

#include "business/show/uShowContext.h"

class TInnerMedia;
class TScenePageManager;
class TSystemParameter;

// How the program (and the command line) wires a show control to its
// programme: the page the engine samples, the frame surface sized through
// the page's media layer, the snapshot classes, the publishing port.
class TShowControlSetup {
 public:
  // The recorded size and the frame surface's size from the video size of
  // the settings; with InnerMedia, its advertising strip goes below the
  // picture when ads are shown.
  static void ApplyVideoSizes(TSystemParameter& Settings, TInnerMedia* InnerMedia = nullptr);
  // Every render snapshot class the programme's media draw with.
  static void RegisterFrameMedia(TVideoFrameMediaRegistry& Registry);
  // The publishing port the settings choose: the online port when online
  // publishing is on, else the local-network port when that is on, else 0.
  static int PublishPortOf(const TSystemParameter& Settings);
  static TShowContext ProgramContext(TSystemParameter& Settings, TScenePageManager& Pages,
                                     const TVideoFrameMediaRegistry& Registry);
};
