#pragma once

#include "common/components/persist/uClassRegistry.h"
#include "entity/designed/uMediaObject.h"

// Media object classes by their exact class name ("TMediaObject_Text"). The
// media module owns the program's registry; RegisterMediaObjectClasses fills
// it at start-up.
using TMediaObjectRegistry = TClassRegistry<TMediaObject>;
