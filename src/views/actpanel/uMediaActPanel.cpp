/*
 * Gives every action panel the shared button and check-box style and keeps it told of its parent's
 * size through an event filter. It reaches the property view through the entity object's manager,
 * and acts only while that manager shows the same media.
 */
#include "views/actpanel/uMediaActPanel.h"

#include <QEvent>

#include "common/uSystem.h"
#include "entity/property/uIPropertyView.h"
#include "entity/uEntity.h"
#include "views/actpanel/uActPanelArt.h"

TMediaActPanel::TMediaActPanel(QWidget* Parent) : QFrame(Parent) {
  setStyleSheet(TActPanelArt::ButtonStyle() + TActPanelArt::CheckBoxStyle());
  // Only the parent given at construction is watched; its resizes reach ParentResized through
  // eventFilter.
  if (Parent) Parent->installEventFilter(this);
}

bool TMediaActPanel::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched == parent() && Event->type() == QEvent::Resize)
    ParentResized(static_cast<QWidget*>(Watched)->size());
  return QFrame::eventFilter(Watched, Event);
}

IPropertyView* TMediaActPanel::PropertyManager() {
  if (!Sys || !Sys->FEntityObject) return nullptr;
  return Sys->FEntityObject->_IPropertyView.get();
}

TPropertyView* TMediaActPanel::BindPropertyView(TDesignedMedia* Media) {
  IPropertyView* manager = PropertyManager();
  // The view is the manager's and is replaced when another kind is shown:
  // it is looked up each time, never kept.
  if (!manager || !Media || manager->GetCurrentDesignedMedia() != Media) return nullptr;
  return manager->BindMediaActPanel(this);
}

void TMediaActPanel::RefreshPropertyPanel(TDesignedMedia* Media,
                                          const std::shared_ptr<TMediaData>& Data) {
  IPropertyView* manager = PropertyManager();
  // The data is handed over only while the property panel shows this media; otherwise the call
  // does nothing.
  if (manager && Media && Data && manager->GetCurrentDesignedMedia() == Media)
    manager->ReadMediaData(Data);
}
