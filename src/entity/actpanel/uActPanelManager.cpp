/*
 * Holds at most one designed media, not owned, as a raw pointer paired with that media's life
 * token, and drives that media's action-panel methods. The held pointer is read back only through
 * DesignedMedia, which gives nullptr once the token expires, so a media destroyed while held is
 * never touched.
 */
#include "entity/actpanel/uActPanelManager.h"

#include "entity/designed/uDesignedMedia.h"

namespace {

bool HasPanelClass(const TDesignedMedia& Media) {
  return !Media.MediaActPanelClassName.trimmed().isEmpty();
}

}  // namespace

TActPanelManager::TActPanelManager() {
  Init();
}

TActPanelManager::~TActPanelManager() {
  // The destructor frees the panel of a held media that is still alive.
  Init();
}

TDesignedMedia* TActPanelManager::DesignedMedia() const {
  // The raw pointer is trusted only while the token has not expired.
  return FDesignedMediaAlive.expired() ? nullptr : FDesignedMedia;
}

void TActPanelManager::Hold(TDesignedMedia* aDesignedMedia) {
  FDesignedMedia = aDesignedMedia;
  FDesignedMediaAlive = aDesignedMedia ? aDesignedMedia->LifeToken() : std::weak_ptr<const void>();
}

bool TActPanelManager::CreateMediaActPanel(TDesignedMedia* aDesignedMedia) {
  // The held media's panel is freed even when it is aDesignedMedia itself.
  if (TDesignedMedia* held = DesignedMedia()) held->FreeMediaActPanel();
  Hold(aDesignedMedia);
  if (aDesignedMedia) {
    // Without an area getter the media is given a null parent area.
    QWidget* area = GetpnlMediaAct ? GetpnlMediaAct() : nullptr;
    aDesignedMedia->CreateMediaActPanel(Registry, area);
  }
  return true;
}

bool TActPanelManager::UpdateMediaActPanel(TDesignedMedia* aDesignedMedia) {
  Hold(aDesignedMedia);
  if (aDesignedMedia && HasPanelClass(*aDesignedMedia) && aDesignedMedia->MediaActPanel)
    aDesignedMedia->UpdateMediaActPanel();
  return true;
}

bool TActPanelManager::SelectMediaActPanel(TDesignedMedia* aDesignedMedia) {
  if (aDesignedMedia && HasPanelClass(*aDesignedMedia) && aDesignedMedia->MediaActPanel)
    aDesignedMedia->SelectMediaActPanel();
  return true;
}

void TActPanelManager::Init() {
  TDesignedMedia* held = DesignedMedia();
  if (held && held->MediaActPanel) held->FreeMediaActPanel();
  Hold(nullptr);
}
