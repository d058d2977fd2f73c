#pragma once

#include <functional>
#include <memory>

#include "entity/actpanel/uIActPanel.h"
#include "entity/designed/uMediaActPanelRegistry.h"

class QWidget;

// Decides when the action panel of a designed media is made, handed its
// media, started and freed; the media does the work (TDesignedMedia's
// CreateMediaActPanel and the rest). The media held is not owned: it may be
// destroyed while held (its page goes), and then counts as none.
class TActPanelManager : public IActPanel {
 public:
  TActPanelManager();
  ~TActPanelManager() override;
  TActPanelManager(const TActPanelManager&) = delete;
  TActPanelManager& operator=(const TActPanelManager&) = delete;

  bool CreateMediaActPanel(TDesignedMedia* aDesignedMedia) override;
  bool UpdateMediaActPanel(TDesignedMedia* aDesignedMedia) override;
  bool SelectMediaActPanel(TDesignedMedia* aDesignedMedia) override;
  void Init() override;

  // The media whose panel exists now, or nullptr.
  TDesignedMedia* DesignedMedia() const;

  // The panel classes (the window registers them at start-up) and the area
  // they are made in (the main window's pnlMediaAct; none: no panels).
  TMediaActPanelRegistry Registry;
  std::function<QWidget*()> GetpnlMediaAct;

 private:
  void Hold(TDesignedMedia* aDesignedMedia);

  TDesignedMedia* FDesignedMedia = nullptr;
  std::weak_ptr<const void> FDesignedMediaAlive;
};
