/*
 * Maps action-panel class names to maker functions. Registration throws on an empty name, an empty
 * maker or a repeated name, and creation hands the owner widget to the maker.
 */
#include "entity/designed/uMediaActPanelRegistry.h"

#include <stdexcept>

void TMediaActPanelRegistry::RegisterClass(const QString& ClassName, TMaker Maker) {
  if (ClassName.isEmpty() || !Maker) throw std::invalid_argument("empty action panel registration");
  if (FMakers.contains(ClassName)) throw std::logic_error("action panel registered twice");
  FMakers.insert(ClassName, std::move(Maker));
}

bool TMediaActPanelRegistry::IsRegistered(const QString& ClassName) const {
  return FMakers.contains(ClassName);
}

QObject* TMediaActPanelRegistry::CreateInstance(const QString& ClassName, QWidget* Owner) const {
  const auto it = FMakers.find(ClassName);
  // An unknown name or a null owner returns nullptr without calling any maker.
  if (it == FMakers.end() || !Owner) return nullptr;
  return (*it)(Owner);
}
