#pragma once

#include <QHash>
#include <QString>
#include <functional>

class QObject;
class QWidget;

// The action panel classes by their exact class name
// ("TMediaActPanel_PICEx"). The panels are widgets of the view layer, which
// registers them at start-up; the command line and the model tests register
// none, so their media have no panel.
class TMediaActPanelRegistry {
 public:
  // Makes a panel with Owner as its parent; the panel must implement
  // IMediaActPanel.
  using TMaker = std::function<QObject*(QWidget* Owner)>;

  void RegisterClass(const QString& ClassName, TMaker Maker);
  bool IsRegistered(const QString& ClassName) const;
  // nullptr when the name is not registered or there is no owner.
  QObject* CreateInstance(const QString& ClassName, QWidget* Owner) const;

 private:
  QHash<QString, TMaker> FMakers;
};
