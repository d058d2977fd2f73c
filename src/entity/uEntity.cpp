#include "uEntity.h"

#include "common/uSystem.h"

TEntity::TEntity() {
  TSystem::LifecycleEvent(QStringLiteral("+TEntity"));
}

TEntity::~TEntity() {
  TSystem::LifecycleEvent(QStringLiteral("-TEntity"));
}
