/*
 * Looks up declared properties and custom values by name, and adds name-only custom values.
 */
#include "common/components/persist/uPropertyList.h"

#include "common/components/persist/uIdentTable.h"

const TPropertyDescriptor* TPropertyList::FindProperty(std::string_view Name) const {
  // The first match wins, so with a repeated name the base class's declaration is found.
  for (const TPropertyDescriptor& d : FProperties)
    if (SameIdent(d.Name, Name)) return &d;
  return nullptr;
}

const TCustomValue* TPropertyList::FindCustomValue(std::string_view Name) const {
  for (const TCustomValue& v : FCustomValues)
    if (SameIdent(v.Name, Name)) return &v;
  return nullptr;
}

void TPropertyList::CustomWithoutData(std::string Name) {
  TCustomValue v;
  v.Name = std::move(Name);
  // Both do nothing, so the name stands alone in the stream.
  v.Write = [](TPersistentObject&, TObjectWriter&) {};
  v.Read = [](TPersistentObject&, TObjectReader&) {};
  AddCustomValue(std::move(v));
}
