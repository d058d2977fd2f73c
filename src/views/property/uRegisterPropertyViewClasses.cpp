/*
 * Fills a view registry with thirteen concrete property views, each under the exact name of its
 * class. A bag's PropertyViewClassName then selects the view the grid shows.
 * TPropertyViewManager's constructor calls this once for its own registry.
 */
#include "views/property/uRegisterPropertyViewClasses.h"

#include "views/property/views/uPropertyView_PIC.h"
#include "views/property/views/uPropertyView_PICEx.h"
#include "views/property/views/uPropertyView_Text.h"
#include "views/property/views/uPropertyView_WhiteBoard.h"

#include "views/property/views/uPropertyView_BackgroundMusic.h"
#include "views/property/views/uPropertyView_Camera.h"
#include "views/property/views/uPropertyView_DateTime.h"
#include "views/property/views/uPropertyView_Label.h"
#include "views/property/views/uPropertyView_MultiSelect.h"
#include "views/property/views/uPropertyView_RollText.h"
#include "views/property/views/uPropertyView_ScrollText.h"
#include "views/property/views/uPropertyView_Video.h"
#include "views/property/views/uPropertyView_SoundSpectrum.h"

// Each name must match both the bags' PropertyViewClassName and the view's ClassName(). The
// manager compares ClassName() with the bag's name and rebuilds the view when they differ, so a
// mismatched name here would recreate the view on every read.
void RegisterPropertyViewClasses(TPropertyViewRegistry& Registry) {
  Registry.RegisterClass<TPropertyView_Text>("TPropertyView_Text");
  Registry.RegisterClass<TPropertyView_PIC>("TPropertyView_PIC");
  Registry.RegisterClass<TPropertyView_PICEx>("TPropertyView_PICEx");
  Registry.RegisterClass<TPropertyView_WhiteBoard>("TPropertyView_WhiteBoard");
  Registry.RegisterClass<TPropertyView_ScrollText>("TPropertyView_ScrollText");
  Registry.RegisterClass<TPropertyView_RollText>("TPropertyView_RollText");
  Registry.RegisterClass<TPropertyView_DateTime>("TPropertyView_DateTime");
  Registry.RegisterClass<TPropertyView_Label>("TPropertyView_Label");
  Registry.RegisterClass<TPropertyView_MultiSelect>("TPropertyView_MultiSelect");
  Registry.RegisterClass<TPropertyView_Video>("TPropertyView_Video");
  Registry.RegisterClass<TPropertyView_BackgroundMusic>("TPropertyView_BackgroundMusic");
  Registry.RegisterClass<TPropertyView_SoundSpectrum>("TPropertyView_SoundSpectrum");
  Registry.RegisterClass<TPropertyView_Camera>("TPropertyView_Camera");
}
