/*
 * Base designed-media code. The face comes from the owning page's face registry. The action panel
 * is made from a registry by class name, tracked through a QPointer and freed here.
 */
#include "entity/designed/uDesignedMedia.h"

#include "entity/designed/uIMediaActPanel.h"
#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uMediaActPanelRegistry.h"
#include "entity/designed/uMediaFaceRegistry.h"
#include "entity/designed/uMediaObject.h"

std::unique_ptr<IMediaFace> TDesignedMedia::CreateFace() {
  IMediaPage* page = MediaObject ? MediaObject->MediaPage : nullptr;
  const TMediaFaceRegistry* faces = page ? page->MediaFaces() : nullptr;
  // A missing media object, page or face registry gives no face.
  return faces ? faces->CreateDesignFace(*this, page->PageContainer()) : nullptr;
}

TDesignedMedia::~TDesignedMedia() {
  FreeMediaActPanel();
  DetachFace();
}

void TDesignedMedia::CreateMediaActPanel(const TMediaActPanelRegistry& Registry,
                                         QWidget* pnlMediaAct) {
  // At most one panel per media.
  FreeMediaActPanel();
  const QString className = MediaActPanelClassName.trimmed();
  if (className.isEmpty()) return;
  MediaActPanel = Registry.CreateInstance(className, pnlMediaAct);
}

void TDesignedMedia::FreeMediaActPanel() {
  // If the action area already freed the panel, the QPointer reads null and the delete does
  // nothing.
  delete MediaActPanel.data();
  MediaActPanel = nullptr;
}

void TDesignedMedia::UpdateMediaActPanel() {
  if (MediaActPanelClassName.trimmed().isEmpty()) return;
  // A panel that does not implement IMediaActPanel is left as it is.
  if (auto* panel = dynamic_cast<IMediaActPanel*>(MediaActPanel.data()))
    panel->SetDesignedMedia(this);
}
