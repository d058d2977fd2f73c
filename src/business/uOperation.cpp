#include "uOperation.h"

#include "common/uSystem.h"

TOperation::TOperation(const QStringList& arguments) {
  TSystem::LifecycleEvent(QStringLiteral("+TOperation"));
  SystemDebug = std::make_unique<TSystemDebug>();
  SystemRun = std::make_unique<TSystemRun>(arguments);
  TSystem::LifecycleEvent(QStringLiteral("+TSystemRun"));
}

TOperation::~TOperation() {
  SystemRun.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TSystemRun"));
  SystemDebug.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TOperation"));
}
