#pragma once

class TMediaActPanelRegistry;

// Registers the action panels of the media kinds that have one, each under
// its class name.
void RegisterMediaActPanelClasses(TMediaActPanelRegistry& Registry);
