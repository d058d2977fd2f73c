#pragma once

#include <QList>
#include <QObject>

// Stands in for the slideshow's action panel: notes what the property view
// tells its check box.
class TTestActPanel : public QObject {
  Q_OBJECT
 public:
  Q_INVOKABLE void SetAutoMedia(bool IsAutoMedia) { Calls << IsAutoMedia; }
  QList<bool> Calls;
};
