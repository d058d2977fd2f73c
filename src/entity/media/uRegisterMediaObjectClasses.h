#pragma once

#include "entity/designed/uMediaObjectRegistry.h"

// Registers every media object class the programme can hold, each under its
// exact class name. Called once at start-up by the media module; the command
// line and the tests call it on registries of their own.
void RegisterMediaObjectClasses(TMediaObjectRegistry& Registry);
