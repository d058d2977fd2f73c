#pragma once

#include "views/property/uPropertyViewRegistry.h"

// Registers every property view of the program under its class name.
void RegisterPropertyViewClasses(TPropertyViewRegistry& Registry);
