#pragma once

#include "common/components/persist/uClassRegistry.h"
#include "views/property/uPropertyView.h"

// Property views by their exact class name ("TPropertyView_Text");
// RegisterPropertyViewClasses fills it.
using TPropertyViewRegistry = TClassRegistry<TPropertyView>;
