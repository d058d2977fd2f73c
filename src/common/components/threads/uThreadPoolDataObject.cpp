/*
 * Supplies the base request's defaults: the work does nothing, no request counts as the same as
 * another, and the log text is generic.
 */
#include "uThreadPoolDataObject.h"

void TThreadPoolDataObject::Execute() {}

bool TThreadPoolDataObject::IsTheSame(const TThreadPoolDataObject&) const {
  return false;
}

QString TThreadPoolDataObject::TextForLog() const {
  return QStringLiteral("Request");
}
