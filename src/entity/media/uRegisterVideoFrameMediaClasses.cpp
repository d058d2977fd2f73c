/*
 * Registers nine render snapshot classes, one for each media kind that draws into frames, each
 * keyed by its own class name, including the double-underscore names. The function keeps no state,
 * so each registry passed in gets the same set.
 */
#include "entity/media/uRegisterVideoFrameMediaClasses.h"

#include "entity/media/camera/uVideoFrameMedia_Camera.h"
#include "entity/media/label/uVideoFrameMedia_Label.h"
#include "entity/media/pic/uVideoFrameMedia__PIC.h"
#include "entity/media/picex/uVideoFrameMedia_PICEx.h"
#include "entity/media/scrolltext/uVideoFrameMedia_ScrollText.h"
#include "entity/media/soundspectrum/uVideoFrameMedia__SoundSpectrum.h"
#include "entity/media/text/uVideoFrameMedia_Text.h"
#include "entity/media/video/uVideoFrameMedia__Video.h"
#include "entity/media/whiteboard/uVideoFrameMedia_WhiteBoard.h"

void RegisterVideoFrameMediaClasses(TVideoFrameMediaRegistry& Registry) {
  // These keys are the names that designed media pass to TMediaFrame. TDesignedMedia_Video passes
  // "TVideoFrameMedia__Video", which must match the key registered below exactly.
  Registry.RegisterClass<TVideoFrameMedia_Text>("TVideoFrameMedia_Text");
  Registry.RegisterClass<TVideoFrameMedia__PIC>("TVideoFrameMedia__PIC");
  Registry.RegisterClass<TVideoFrameMedia_WhiteBoard>("TVideoFrameMedia_WhiteBoard");
  Registry.RegisterClass<TVideoFrameMedia_ScrollText>("TVideoFrameMedia_ScrollText");
  Registry.RegisterClass<TVideoFrameMedia_Label>("TVideoFrameMedia_Label");
  Registry.RegisterClass<TVideoFrameMedia_PICEx>("TVideoFrameMedia_PICEx");
  Registry.RegisterClass<TVideoFrameMedia__Video>("TVideoFrameMedia__Video");
  Registry.RegisterClass<TVideoFrameMedia__SoundSpectrum>("TVideoFrameMedia__SoundSpectrum");
  Registry.RegisterClass<TVideoFrameMedia_Camera>("TVideoFrameMedia_Camera");
}
