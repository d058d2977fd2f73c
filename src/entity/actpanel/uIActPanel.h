#pragma once

class TDesignedMedia;

// The action-panel manager as the rest of the program reaches it (kept by
// the entity layer). At most one action panel exists: the panel of the
// designed media held now. UI thread only.
class IActPanel {
 public:
  virtual ~IActPanel() = default;

  // Frees the panel of the media held (even when it is DesignedMedia), then
  // holds DesignedMedia (may be nullptr) and makes its panel.
  virtual bool CreateMediaActPanel(TDesignedMedia* DesignedMedia) = 0;
  // Holds DesignedMedia (nullptr: none) and hands it to its panel.
  virtual bool UpdateMediaActPanel(TDesignedMedia* DesignedMedia) = 0;
  // Starts the media's panel; the media held does not change.
  virtual bool SelectMediaActPanel(TDesignedMedia* DesignedMedia) = 0;
  // Frees the panel of the media held and holds none.
  virtual void Init() = 0;
};
