#pragma once

#include <functional>
#include <memory>

#include "entity/property/uIPropertyView.h"
#include "views/property/uPropertyViewRegistry.h"

class TPropertyGrid;

// Picks and keeps the property view for the bag being shown: one view per
// class, reused while bags of that class follow one another.
class TPropertyViewManager : public IPropertyView {
 public:
  using TGridSource = std::function<TPropertyGrid*()>;

  // GridSource gives the grid a new view works on; by default the grid the
  // main window put into the shared control registry.
  explicit TPropertyViewManager(TGridSource GridSource = {});
  ~TPropertyViewManager() override;

  void ReadMediaData(const std::shared_ptr<TMediaData>& MediaData) override;
  TPropertyView* BindMediaActPanel(QObject* MediaActPanel) override;
  TDesignedMedia* GetCurrentDesignedMedia() override;
  void OnMouseClick(const QPoint& ScreenPoint, QWidget* Window) override;

  TPropertyView* PropertyView() const { return FPropertyView.get(); }
  // Every view, now and later, runs its committed changes through it.
  void SetEditRecorder(TPropertyView::TEditRecorder aRecorder);
  TPropertyViewRegistry& Registry() { return FRegistry; }

  // The grid of the shared control registry, or nullptr.
  static TPropertyGrid* SharedGrid();

 private:
  void CreatePropertyView(const std::shared_ptr<TMediaData>& MediaData);

  TGridSource FGridSource;
  TPropertyView::TEditRecorder FEditRecorder;
  TPropertyViewRegistry FRegistry;
  std::unique_ptr<TPropertyView> FPropertyView;
};
