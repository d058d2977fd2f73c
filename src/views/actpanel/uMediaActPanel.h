#pragma once

#include <QFrame>
#include <memory>

#include "entity/designed/uIMediaActPanel.h"

class IPropertyView;
class TDesignedMedia;
class TMediaData;
class TPropertyView;

// The base of the action panels: a frame in the main window's action area
// that follows the area's size, and the way to the property view showing
// its media (the two keep the automatic-play setting in step).
class TMediaActPanel : public QFrame, public IMediaActPanel {
  Q_OBJECT
 public:
  explicit TMediaActPanel(QWidget* Parent);

 protected:
  // The action area changed size (also once when the panel is made).
  virtual void ParentResized(const QSize& Size) {}
  bool eventFilter(QObject* Watched, QEvent* Event) override;

  // The property view showing Media's bag, bound to this panel; nullptr
  // when the property panel shows something else or does not exist.
  TPropertyView* BindPropertyView(TDesignedMedia* Media);
  // Shows the bag again in the property panel when it shows Media.
  void RefreshPropertyPanel(TDesignedMedia* Media, const std::shared_ptr<TMediaData>& Data);

 private:
  static IPropertyView* PropertyManager();
};
