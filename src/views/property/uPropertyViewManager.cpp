/*
 * Chooses the property view for each bag from the bag's trimmed PropertyViewClassName and keeps
 * that one view alive. It replaces the view only when a bag of another class arrives.
 * ReadMediaData does one of three things: reuses the current view, points it at the new bag, or
 * clears the grid and builds a new view through CreatePropertyView. It then asks the view to read
 * the bag. The edit recorder is stored here, so views created later get it too. OnMouseClick ends
 * a row edit when the user presses elsewhere in the main window.
 */
#include "views/property/uPropertyViewManager.h"

#include <QWidget>

#include "common/params/uPublicParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uIMediaObject.h"
#include "entity/designed/uMediaData.h"
#include "views/property/uPropertyGrid.h"
#include "views/property/uRegisterPropertyViewClasses.h"

// An empty GridSource falls back to SharedGrid, so FGridSource can always be called.
TPropertyViewManager::TPropertyViewManager(TGridSource GridSource)
    : FGridSource(GridSource ? std::move(GridSource) : TGridSource(&SharedGrid)) {
  RegisterPropertyViewClasses(FRegistry);
}

TPropertyViewManager::~TPropertyViewManager() = default;

TPropertyGrid* TPropertyViewManager::SharedGrid() {
  // Returns nullptr at the first missing link in Sys, FPublicObject, FPubParameter, _IPubConList.
  // It also returns nullptr when the registered control is not a TPropertyGrid, since qobject_cast
  // fails.
  if (!Sys || !Sys->FPublicObject || !Sys->FPublicObject->FPubParameter) return nullptr;
  const auto& controls = Sys->FPublicObject->FPubParameter->_IPubConList;
  return controls ? qobject_cast<TPropertyGrid*>(controls->GetPropertyView()) : nullptr;
}

void TPropertyViewManager::CreatePropertyView(const std::shared_ptr<TMediaData>& MediaData) {
  const QString className = MediaData->PropertyViewClassName.trimmed();
  TPropertyGrid* grid = FGridSource();
  // Does nothing when no grid is available or the name is not registered, which leaves
  // FPropertyView null. Create runs before MediaData is set, so the rows exist before a bag is
  // attached.
  if (!grid || !FRegistry.IsRegistered(className.toStdString())) return;
  FPropertyView = FRegistry.CreateInstance(className.toStdString());
  FPropertyView->Create(grid);
  FPropertyView->MediaData = MediaData;
  FPropertyView->EditRecorder = FEditRecorder;
}

void TPropertyViewManager::SetEditRecorder(TPropertyView::TEditRecorder aRecorder) {
  FEditRecorder = std::move(aRecorder);
  if (FPropertyView) FPropertyView->EditRecorder = FEditRecorder;
}

void TPropertyViewManager::ReadMediaData(const std::shared_ptr<TMediaData>& MediaData) {
  if (!MediaData) return;
  if (FPropertyView) {
    // The bag's name is trimmed here as in CreatePropertyView. Without that, surrounding spaces
    // would make every read rebuild the view.
    if (MediaData->PropertyViewClassName.trimmed() != QLatin1String(FPropertyView->ClassName())) {
      FPropertyView.reset();
      // A bag with no registered view leaves an empty grid, not the rows
      // of the kind shown before.
      if (TPropertyGrid* grid = FGridSource()) {
        grid->ClearRows();
        grid->SetTitle(TPropertyGrid::DefaultTitle());
      }
      // Example: a "TPropertyView_Text" view shown and a "TPropertyView_PIC" bag arriving. The
      // text view is freed and the grid emptied before the picture view is built.
      CreatePropertyView(MediaData);
    } else if (FPropertyView->MediaData != MediaData) {
      FPropertyView->MediaData = MediaData;
    }
  } else {
    CreatePropertyView(MediaData);
  }
  if (FPropertyView) FPropertyView->ReadMediaData();
}

TPropertyView* TPropertyViewManager::BindMediaActPanel(QObject* MediaActPanel) {
  // With no view, the panel is stored nowhere and nullptr is returned.
  if (FPropertyView) FPropertyView->MediaActPanel = MediaActPanel;
  return FPropertyView.get();
}

TDesignedMedia* TPropertyViewManager::GetCurrentDesignedMedia() {
  if (!FPropertyView || !FPropertyView->MediaData) return nullptr;
  const auto& bag = FPropertyView->MediaData;
  // The media object is reached under the bag's lock, but the returned pointer outlives the guard.
  auto guard = bag->Lock();
  return bag->_IMediaObject ? bag->_IMediaObject->GetDesignedMedia() : nullptr;
}

void TPropertyViewManager::OnMouseClick(const QPoint& ScreenPoint, QWidget* Window) {
  if (!FPropertyView) return;
  TPropertyGrid* grid = FPropertyView->Grid();
  // Stops unless the grid is visible, enabled, focusable and has a row being edited.
  if (!grid || !grid->isVisible() || !grid->isEnabled() || grid->focusPolicy() == Qt::NoFocus ||
      !grid->EditingRow())
    return;
  // The grid's screen rectangle: its top-left corner mapped to global coordinates, plus its size.
  // Presses inside it belong to the grid.
  const QRect client(grid->mapToGlobal(QPoint(0, 0)), grid->size());
  if (client.contains(ScreenPoint)) return;
  // Only presses in the program's own main window end the edit; a press in
  // a dialog the row's button opened must not.
  QWidget* main = grid->window();
  if (!Window || Window->window() != main) return;
  // Moving focus to the grid ends the edit in progress.
  grid->setFocus(Qt::MouseFocusReason);
}
