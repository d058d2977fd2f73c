/*
 * Gives the registry one factory per action-panel class. Each factory builds its panel as a child
 * of the widget passed in, shows it and returns it as a QObject.
 */
#include "views/actpanel/uRegisterMediaActPanelClasses.h"

#include "entity/designed/uMediaActPanelRegistry.h"
#include "views/actpanel/uMediaActPanel_BackgroundMusic.h"
#include "views/actpanel/uMediaActPanel_PICEx.h"
#include "views/actpanel/uMediaActPanel_RollText.h"
#include "views/actpanel/uMediaActPanel_Video.h"

void RegisterMediaActPanelClasses(TMediaActPanelRegistry& Registry) {
  // The action area is each panel's Qt parent.
  Registry.RegisterClass(QStringLiteral("TMediaActPanel_PICEx"), [](QWidget* Owner) -> QObject* {
    auto* panel = new TMediaActPanel_PICEx(Owner);
    // A child made after its parent is already visible stays hidden until show is called, so each
    // panel is shown here.
    panel->show();
    return panel;
  });
  Registry.RegisterClass(QStringLiteral("TMediaActPanel_RollText"), [](QWidget* Owner) -> QObject* {
    auto* panel = new TMediaActPanel_RollText(Owner);
    panel->show();
    return panel;
  });
  Registry.RegisterClass(QStringLiteral("TMediaActPanel_Video"), [](QWidget* Owner) -> QObject* {
    auto* panel = new TMediaActPanel_Video(Owner);
    panel->show();
    return panel;
  });
  Registry.RegisterClass(QStringLiteral("TMediaActPanel_BackgroundMusic"),
                         [](QWidget* Owner) -> QObject* {
                           auto* panel = new TMediaActPanel_BackgroundMusic(Owner);
                           panel->show();
                           return panel;
                         });
}
