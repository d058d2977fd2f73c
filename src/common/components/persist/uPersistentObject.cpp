/*
 * Builds a fresh property list on each call from the virtual DeclareProperties.
 */
#include "common/components/persist/uPersistentObject.h"

#include "common/components/persist/uPropertyList.h"

TPropertyList TPersistentObject::PublishedProperties() const {
  TPropertyList list;
  DeclareProperties(list);
  return list;
}
