#pragma once

#include <memory>

class IActPanel;
struct TEditMediaContext;

// Lets the design-time editing reach the action-panel manager: selecting a
// media makes, hands over and starts its panel; a media added from the
// toolbar gets its panel; deleting or hiding media and loading a project
// free it. The manager belongs to the entity layer and may go first.
void ConnectActPanel(TEditMediaContext& Context, const std::shared_ptr<IActPanel>& ActPanel);
