/*
 * Turns a persistent object into component-stream bytes and back, using the same writer and reader
 * as project files. A whole component is written with its header. It is restored only after
 * EmptyOmittedValues has reset what the writer leaves out when empty. A collection item is written
 * as bare properties closed by a list end. Matches takes a fresh snapshot and compares it with the
 * stored bytes.
 */
#include "common/components/persist/uObjectSnapshot.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPersistentCollection.h"
#include "common/components/persist/uPersistentStrings.h"
#include "common/components/persist/uPropertyList.h"

QByteArray TObjectSnapshot::OfComponent(TPersistentObject& Component) {
  TObjectWriter writer;
  writer.WriteComponent(Component);
  return writer.Data();
}

void TObjectSnapshot::RestoreComponent(TPersistentObject& Component, const QByteArray& Data) {
  // Must run before reading: the stream holds nothing for an empty string, string list or
  // collection, so without this they would keep their current values.
  EmptyOmittedValues(Component, 0);
  TObjectReader reader(Data);
  reader.ReadComponent(Component);
}

bool TObjectSnapshot::Matches(TPersistentObject& Component, const QByteArray& Data) {
  return OfComponent(Component) == Data;
}

QByteArray TObjectSnapshot::OfItem(TPersistentObject& Item) {
  TObjectWriter writer;
  writer.WriteProperties(Item);
  // Closes the properties the way writeCollection closes each item, but without the opening list
  // tag.
  writer.Stream().WriteListEnd();
  return writer.Data();
}

void TObjectSnapshot::ReadItem(TPersistentObject& Item, const QByteArray& Data) {
  TObjectReader reader(Data);
  reader.ReadProperties(Item);
}

void TObjectSnapshot::EmptyOmittedValues(TPersistentObject& Object, int Depth) {
  // The same bound as the writer's: an object graph that contains itself.
  if (Depth >= TObjectWriter::csMaxNesting) return;
  // Cleared because TPersistentStrings does not store an empty list.
  if (auto* strings = dynamic_cast<TPersistentStrings*>(&Object)) strings->Strings.clear();
  const TPropertyList list = Object.PublishedProperties();
  for (const TPropertyDescriptor& property : list.Properties()) {
    switch (property.Kind) {
      case TPropertyKind::pkString:
        if (property.SetString) property.SetString(Object, QString());
        break;
      case TPropertyKind::pkObject:
      case TPropertyKind::pkSubComponent:
        if (TPersistentObject* nested = property.GetObject ? property.GetObject(Object) : nullptr)
          EmptyOmittedValues(*nested, Depth + 1);
        break;
      case TPropertyKind::pkCollection:
        // The reader keeps a collection's items when the stream holds none.
        if (TPersistentObject* nested = property.GetObject ? property.GetObject(Object) : nullptr)
          static_cast<TPersistentCollection*>(nested)->Clear();
        break;
      default:
        break;
    }
  }
}
