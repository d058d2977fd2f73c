/*
 * Installs three callbacks on the editing context, each forwarding to the action-panel manager.
 * Each callback holds only a weak pointer and does nothing once the manager is gone, so the
 * context never keeps the manager alive.
 */
#include "views/actpanel/uConnectActPanel.h"

#include "entity/actpanel/uIActPanel.h"
#include "entity/designed/uMediaObject.h"
#include "views/ideedit/uEditMediaContext.h"

namespace {

TDesignedMedia* DesignedMediaOf(TMediaObject* Media) {
  return Media ? Media->DesignedMedia.get() : nullptr;
}

}  // namespace

void ConnectActPanel(TEditMediaContext& Context, const std::shared_ptr<IActPanel>& ActPanel) {
  const std::weak_ptr<IActPanel> manager = ActPanel;
  // Creates, updates and then selects the media's panel, in that order. A media object without a
  // designed media reaches the manager as null.
  Context.SelectMediaActPanel = [manager](TMediaObject* Media) {
    const std::shared_ptr<IActPanel> panels = manager.lock();
    if (!panels) return;
    TDesignedMedia* designed = DesignedMediaOf(Media);
    panels->CreateMediaActPanel(designed);
    panels->UpdateMediaActPanel(designed);
    panels->SelectMediaActPanel(designed);
  };
  // A media just added from the toolbar: its panel replaces the one shown.
  Context.UpdateMediaActPanel = [manager](TMediaObject* Media) {
    const std::shared_ptr<IActPanel> panels = manager.lock();
    if (!panels) return;
    TDesignedMedia* designed = DesignedMediaOf(Media);
    panels->CreateMediaActPanel(designed);
    panels->UpdateMediaActPanel(designed);
  };
  Context.InitActPanel = [manager] {
    if (const std::shared_ptr<IActPanel> panels = manager.lock()) panels->Init();
  };
}
