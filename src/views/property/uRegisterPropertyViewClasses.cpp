#include "views/property/uRegisterPropertyViewClasses.h"

#include "views/property/views/uPropertyView_PIC.h"
#include "views/property/views/uPropertyView_PICEx.h"
#include "views/property/views/uPropertyView_Text.h"
#include "views/property/views/uPropertyView_WhiteBoard.h"

void RegisterPropertyViewClasses(TPropertyViewRegistry& Registry) {
  Registry.RegisterClass<TPropertyView_Text>("TPropertyView_Text");
  Registry.RegisterClass<TPropertyView_PIC>("TPropertyView_PIC");
  Registry.RegisterClass<TPropertyView_PICEx>("TPropertyView_PICEx");
  Registry.RegisterClass<TPropertyView_WhiteBoard>("TPropertyView_WhiteBoard");
}
