#include "entity/media/uRegisterMediaObjectClasses.h"

// One line per media kind, for example
//   Registry.RegisterClass<TMediaObject_Text>("TMediaObject_Text");
void RegisterMediaObjectClasses(TMediaObjectRegistry& Registry) {
  (void)Registry;
}
