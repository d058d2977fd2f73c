#pragma once

#include <QString>
#include <QVariant>

// One command queued for a TOperationThread.
class TOperationCommandItem {
 public:
  QString CommandName;
  QVariant CommandParameter;
};
