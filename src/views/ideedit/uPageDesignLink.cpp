/*
 * Forwards the pages' requests to the layout library and the action panel. Each request does
 * nothing when the library is absent, the action panel is gone or the design panel widget has been
 * destroyed.
 */
#include "views/ideedit/uPageDesignLink.h"

#include "entity/actpanel/uIActPanel.h"

#include "views/designpanel/uPageFace.h"

#include "layoutbinding/uILayOutConDLL.h"

void TPageDesignLink::SetContainer(QWidget* Container) {
  if (FLayOutConDLL) FLayOutConDLL->SetContainer(Container);
}

void TPageDesignLink::AddDragCon(QWidget* Con, TDesignedMedia* DesignedMedia) {
  if (FLayOutConDLL && Con) FLayOutConDLL->AddDragCon(Con, DesignedMedia);
}

void TPageDesignLink::ClearActiveCon() {
  if (FLayOutConDLL) FLayOutConDLL->ClearActiveCon();
}

void TPageDesignLink::ClearLaidOutCon() {
  if (FLayOutConDLL) FLayOutConDLL->ClearLaidOutCon();
}

void TPageDesignLink::InitActPanel() {
  if (const std::shared_ptr<IActPanel> panels = FActPanel.lock()) panels->Init();
}

// Returns null once the design panel is gone; otherwise it returns a new face on the panel, owned
// by the caller.
std::unique_ptr<IPageFace> TPageDesignLink::CreatePageFace() {
  if (!FpnlDesign) return nullptr;
  return std::make_unique<TPageFace>(FpnlDesign.data());
}
