#pragma once

#include <QStringList>
#include <memory>

#include "business/startup/uSystemRun.h"
#include "business/tools/uSystemDebug.h"

// The business layer: the operations of the program.
class TOperation {
 public:
  explicit TOperation(const QStringList& arguments);
  ~TOperation();

  std::unique_ptr<TSystemDebug> SystemDebug;
  std::unique_ptr<TSystemRun> SystemRun;
};
