#pragma once

#include "entity/designed/uVideoFrameMedia.h"

// Registers the render snapshot class of every media kind that draws into
// frames, each under its exact class name ("TVideoFrameMedia__PIC" keeps its
// double underscore). The show, the command line and the tests call it on
// their own registries.
void RegisterVideoFrameMediaClasses(TVideoFrameMediaRegistry& Registry);
