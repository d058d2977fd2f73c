/*
 * Writes persistent objects to the component stream by walking each object's published property
 * list and then its custom values, recursing into nested objects, sub-components and collection
 * items. WriteProperties is the path every object goes through; writeProperty picks the encoding
 * for each kind, and writeCollection writes the items. Each component, property list and
 * collection entered raises the shared FNesting counter through TNesting, so a graph that reaches
 * itself throws instead of recursing without end. Data() holds the bytes written so far.
 */
#include "common/components/persist/uObjectWriter.h"

#include <stdexcept>

#include "common/components/persist/uIdentTable.h"
#include "common/components/persist/uPersistentCollection.h"
#include "common/components/persist/uPropertyList.h"

// Scoped counter. The constructor checks the limit before raising FNesting, so when it throws, no
// destructor runs and the count stays as it was.
class TObjectWriter::TNesting {
 public:
  explicit TNesting(TObjectWriter& Writer) : FWriter(Writer) {
    if (FWriter.FNesting >= csMaxNesting)
      throw std::logic_error("object graph nested too deeply to write (does it contain itself?)");
    ++FWriter.FNesting;
  }
  ~TNesting() { --FWriter.FNesting; }

 private:
  TObjectWriter& FWriter;
};

void TObjectWriter::WriteRootComponent(TPersistentObject& Root) {
  FStream.WriteSignature();
  WriteComponent(Root);
}

void TObjectWriter::WriteComponent(TPersistentObject& Component) {
  // A component costs one nesting level here and one more in WriteProperties.
  TNesting nesting(*this);
  FStream.WriteComponentHeader(Component.ClassName(), {});
  WriteProperties(Component);
  FStream.WriteListEnd();  // end of properties
  FStream.WriteListEnd();  // no child components
}

void TObjectWriter::WriteProperties(TPersistentObject& Object, const std::string& PathPrefix) {
  TNesting nesting(*this);
  const TPropertyList list = Object.PublishedProperties();
  for (const TPropertyDescriptor& property : list.Properties())
    writeProperty(Object, property, PathPrefix + property.Name);
  for (const TCustomValue& value : list.CustomValues()) {
    // A value with no IsStored is always written; one with no Write leaves its name alone in the
    // stream.
    if (value.IsStored && !value.IsStored(Object)) continue;
    FStream.WriteName(PathPrefix + value.Name);
    if (value.Write) value.Write(Object, *this);
  }
}

void TObjectWriter::writeProperty(TPersistentObject& Object, const TPropertyDescriptor& Property,
                                  const std::string& Path) {
  switch (Property.Kind) {
    case TPropertyKind::pkInteger:
      FStream.WriteName(Path);
      FStream.WriteInteger(Property.GetOrdinal(Object));
      return;
    case TPropertyKind::pkBoolean:
      FStream.WriteName(Path);
      FStream.WriteBoolean(Property.GetBoolean(Object));
      return;
    case TPropertyKind::pkString: {
      const QString value = Property.GetString(Object);
      // Empty strings are left out entirely, which is why TObjectSnapshot empties strings before
      // restoring.
      if (value.isEmpty()) return;
      FStream.WriteName(Path);
      FStream.WriteWideString(value);
      return;
    }
    case TPropertyKind::pkIdentOrInteger: {
      const std::int32_t value = Property.GetOrdinal(Object);
      FStream.WriteName(Path);
      if (auto ident = Property.Idents->IntToIdent(value))
        FStream.WriteIdent(*ident);
      else
        FStream.WriteInteger(value);
      return;
    }
    case TPropertyKind::pkEnumeration: {
      const std::int32_t value = Property.GetOrdinal(Object);
      const auto ident = Property.Idents->IntToIdent(value);
      // Checked before the name is written, so the stream never gets a name without its value.
      if (!ident)
        throw std::logic_error("enumeration " + Path + " holds ordinal " + std::to_string(value) +
                               ", which has no name");
      FStream.WriteName(Path);
      FStream.WriteIdent(*ident);
      return;
    }
    case TPropertyKind::pkSet: {
      const std::uint32_t bits = static_cast<std::uint32_t>(Property.GetOrdinal(Object));
      std::vector<std::string> names;
      // Names come in table order, and entries outside bits 0..31 are passed over. Example: bits 5
      // (binary 101) with entries A=0, B=1, C=2 gives A and C.
      for (const TIdentTable::TEntry& entry : Property.Idents->Entries())
        if (entry.Value >= 0 && entry.Value < 32 && (bits & (1u << entry.Value)))
          names.push_back(entry.Name);
      FStream.WriteName(Path);
      FStream.WriteSet(names);
      return;
    }
    case TPropertyKind::pkObject:
    case TPropertyKind::pkSubComponent: {
      TPersistentObject* nested = Property.GetObject(Object);
      if (nested) WriteProperties(*nested, Path + ".");
      return;
    }
    case TPropertyKind::pkCollection: {
      auto* collection = static_cast<TPersistentCollection*>(Property.GetObject(Object));
      if (!collection) return;
      // The collection's own published properties go first under Path plus a dot, then its items
      // under Path itself.
      WriteProperties(*collection, Path + ".");
      FStream.WriteName(Path);
      writeCollection(*collection);
      return;
    }
  }
}

void TObjectWriter::writeCollection(TPersistentCollection& Collection) {
  TNesting nesting(*this);
  FStream.WriteCollectionBegin();
  for (int i = 0; i < Collection.Count(); ++i) {
    FStream.WriteListBegin();
    WriteProperties(Collection.Item(i));
    FStream.WriteListEnd();
  }
  FStream.WriteListEnd();
}
