/*
 * Registers the twelve media object classes in the given registry, each through RegisterClass
 * under a string equal to its class name. The function keeps no state of its own, so each registry
 * it is called on gets the same set.
 */
#include "entity/media/uRegisterMediaObjectClasses.h"

#include "entity/media/backgroundmusic/uMediaObject_BackgroundMusic.h"
#include "entity/media/camera/uMediaObject_Camera.h"
#include "entity/media/datetime/uMediaObject_DateTime.h"
#include "entity/media/label/uMediaObject_Label.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "entity/media/scrolltext/uMediaObject_ScrollText.h"
#include "entity/media/soundspectrum/uMediaObject_SoundSpectrum.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "entity/media/video/uMediaObject_Video.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"

void RegisterMediaObjectClasses(TMediaObjectRegistry& Registry) {
  // Each key must equal the name the class reports about itself, as TMediaObject_Video::ClassName
  // returns "TMediaObject_Video". Lookups by class name then reach the right class.
  Registry.RegisterClass<TMediaObject_Text>("TMediaObject_Text");
  Registry.RegisterClass<TMediaObject_ScrollText>("TMediaObject_ScrollText");
  Registry.RegisterClass<TMediaObject_RollText>("TMediaObject_RollText");
  Registry.RegisterClass<TMediaObject_DateTime>("TMediaObject_DateTime");
  Registry.RegisterClass<TMediaObject_Label>("TMediaObject_Label");
  Registry.RegisterClass<TMediaObject_PIC>("TMediaObject_PIC");
  Registry.RegisterClass<TMediaObject_PICEx>("TMediaObject_PICEx");
  Registry.RegisterClass<TMediaObject_Video>("TMediaObject_Video");
  Registry.RegisterClass<TMediaObject_Camera>("TMediaObject_Camera");
  Registry.RegisterClass<TMediaObject_SoundSpectrum>("TMediaObject_SoundSpectrum");
  Registry.RegisterClass<TMediaObject_WhiteBoard>("TMediaObject_WhiteBoard");
  Registry.RegisterClass<TMediaObject_BackgroundMusic>("TMediaObject_BackgroundMusic");
}
