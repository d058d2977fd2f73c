/*
 * Walks a component stream and stores each property into persistent objects. The component readers
 * read a header, and readComponentBody then reads the properties and skips any child components.
 * readProperty resolves a dotted name through published object properties. readValue then compares
 * the stored tag with the property's kind and either sets the value or records a warning and skips
 * it. Every branch consumes exactly one value, so the shared stream stays in step.
 */
#include "common/components/persist/uObjectReader.h"

#include <utility>

#include "common/components/persist/uIdentTable.h"
#include "common/components/persist/uPersistentCollection.h"
#include "common/components/persist/uPropertyList.h"

namespace {

// Splits at every dot and keeps empty parts: "Font.Name" gives {"Font", "Name"} and "" gives {""}.
// So parts is never empty, and parts.back() in readProperty always exists.
std::vector<std::string> splitPath(const std::string& Path) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (;;) {
    const std::size_t dot = Path.find('.', start);
    parts.push_back(Path.substr(start, dot == std::string::npos ? std::string::npos : dot - start));
    if (dot == std::string::npos) return parts;
    start = dot + 1;
  }
}

bool holdsObject(TPropertyKind Kind) {
  return Kind == TPropertyKind::pkObject || Kind == TPropertyKind::pkSubComponent ||
         Kind == TPropertyKind::pkCollection;
}

}  // namespace

TObjectReader::TObjectReader(QByteArray Data) : FStream(std::move(Data)) {}

void TObjectReader::AddWarning(std::int64_t Offset, std::string Name, std::string Reason) {
  // Once the cap is reached, warnings are only counted, so SuppressedWarnings tells how many were
  // dropped.
  if (FWarnings.size() >= csMaxWarnings) {
    ++FSuppressedWarnings;
    return;
  }
  FWarnings.push_back({Offset, std::move(Name), std::move(Reason)});
}

std::string TObjectReader::ReadRootComponent(TPersistentObject& Root) {
  FStream.ReadSignature();
  TComponentStreamReader::TNesting nesting(FStream);
  const TComponentStreamReader::TComponentHeader header = FStream.ReadComponentHeader();
  readComponentBody(Root);
  return header.Name;
}

std::string TObjectReader::ReadComponent(TPersistentObject& Component) {
  TComponentStreamReader::TNesting nesting(FStream);
  TComponentStreamReader::TComponentHeader header = FStream.ReadComponentHeader();
  readComponentBody(Component);
  return std::move(header.ClassName);
}

void TObjectReader::readComponentBody(TPersistentObject& Component) {
  ReadProperties(Component);
  // Child components are not read into objects here. Each is skipped whole with a warning, so the
  // closing tag of this component is the next thing read.
  while (!FStream.EndOfList()) {
    AddWarning(FStream.Position(), Component.ClassName(), "child component skipped");
    FStream.SkipComponent();
  }
  FStream.ReadListEnd();
}

void TObjectReader::ReadProperties(TPersistentObject& Object) {
  while (!FStream.EndOfList()) readProperty(Object);
  FStream.ReadListEnd();
}

void TObjectReader::readProperty(TPersistentObject& Object) {
  const std::int64_t at = FStream.Position();
  const std::string path = FStream.ReadName();
  const std::vector<std::string> parts = splitPath(path);

  TPersistentObject* target = &Object;
  // Every part but the last names an object to step into. For "Font.Style", the reader takes the
  // object behind Object's Font property and then looks up Style there.
  for (std::size_t i = 0; i + 1 < parts.size(); ++i) {
    const TPropertyList list = target->PublishedProperties();
    const TPropertyDescriptor* step = list.FindProperty(parts[i]);
    TPersistentObject* next =
        (step && holdsObject(step->Kind)) ? step->GetObject(*target) : nullptr;
    // An unknown step, or a nil object behind a step, skips the whole value so the stream stays
    // aligned.
    if (!next) {
      AddWarning(at, path, "unknown property; value skipped");
      FStream.SkipPropertyValue();
      return;
    }
    target = next;
  }

  const TPropertyList list = target->PublishedProperties();
  if (const TPropertyDescriptor* property = list.FindProperty(parts.back())) {
    readValue(*target, *property, path);
    return;
  }
  if (const TCustomValue* custom = list.FindCustomValue(parts.back())) {
    // A custom value reads its own data through this reader's Stream().
    if (custom->Read) custom->Read(*target, *this);
    return;
  }
  AddWarning(at, path, "unknown property; value skipped");
  FStream.SkipPropertyValue();
}

void TObjectReader::skipMismatch(const std::string& Path, const char* Expected) {
  const std::int64_t at = FStream.Position();
  // The tag that was found is named in the warning before the value is skipped, so the warning
  // shows what was stored instead of what was expected.
  const std::uint8_t tag = std::uint8_t(FStream.PeekTag());
  AddWarning(
      at, Path,
      std::string("expected ") + Expected + ", found " + ValueTagName(tag) + "; value skipped");
  FStream.SkipPropertyValue();
}

void TObjectReader::readIdentOrdinal(TPersistentObject& Object, const TPropertyDescriptor& Property,
                                     const std::string& Path, std::int64_t at) {
  // The identifier is consumed even when it is unknown, so a miss leaves the property unchanged
  // and the stream aligned. Property.Idents must be set for every kind that reaches here.
  const std::string ident = FStream.ReadIdent();
  if (auto value = Property.Idents->IdentToInt(ident))
    Property.SetOrdinal(Object, *value);
  else
    AddWarning(at, Path, "unknown identifier " + ident);
}

void TObjectReader::readValue(TPersistentObject& Object, const TPropertyDescriptor& Property,
                              const std::string& Path) {
  const TValueTag tag = FStream.PeekTag();
  const std::int64_t at = FStream.Position();
  switch (Property.Kind) {
    case TPropertyKind::pkInteger:
      if (!TComponentStreamReader::IsIntegerTag(tag)) return skipMismatch(Path, "an integer");
      Property.SetOrdinal(Object, FStream.ReadInteger());
      return;

    case TPropertyKind::pkBoolean:
      // Both stored forms are accepted: the True and False tags, and the identifiers "True" and
      // "False" in any letter case. Any other identifier is consumed and leaves the property
      // unchanged.
      if (tag == TValueTag::vaFalse || tag == TValueTag::vaTrue) {
        Property.SetBoolean(Object, FStream.ReadBoolean());
        return;
      }
      if (tag == TValueTag::vaIdent) {
        const std::string ident = FStream.ReadIdent();
        if (SameIdent(ident, "True") || SameIdent(ident, "False"))
          Property.SetBoolean(Object, SameIdent(ident, "True"));
        else
          AddWarning(at, Path, "unknown boolean identifier " + ident);
        return;
      }
      return skipMismatch(Path, "a boolean");

    case TPropertyKind::pkString:
      if (!TComponentStreamReader::IsStringTag(tag)) return skipMismatch(Path, "a string");
      Property.SetString(Object, FStream.ReadString());
      return;

    case TPropertyKind::pkIdentOrInteger:
      if (TComponentStreamReader::IsIntegerTag(tag)) {
        Property.SetOrdinal(Object, FStream.ReadInteger());
        return;
      }
      if (tag == TValueTag::vaIdent) {
        return readIdentOrdinal(Object, Property, Path, at);
      }
      return skipMismatch(Path, "an identifier or an integer");

    case TPropertyKind::pkEnumeration:
      // The False and True tags are also passed on as identifiers and looked up in the property's
      // table.
      if (tag == TValueTag::vaIdent || tag == TValueTag::vaFalse || tag == TValueTag::vaTrue) {
        return readIdentOrdinal(Object, Property, Path, at);
      }
      return skipMismatch(Path, "an identifier");

    case TPropertyKind::pkSet: {
      if (tag != TValueTag::vaSet) return skipMismatch(Path, "a set");
      // Elements become bits by ordinal: with FontStyleIdents, fsBold and fsItalic give 1 | 2 = 3.
      // An ordinal outside 0..31 cannot fit in 32 bits and gets a warning instead. An empty set
      // stores 0.
      std::uint32_t bits = 0;
      for (const std::string& name : FStream.ReadSet()) {
        const auto ordinal = Property.Idents->IdentToInt(name);
        if (ordinal && *ordinal >= 0 && *ordinal < 32)
          bits |= 1u << *ordinal;
        else
          AddWarning(at, Path, "unknown set element " + name);
      }
      Property.SetOrdinal(Object, static_cast<std::int32_t>(bits));
      return;
    }

    case TPropertyKind::pkCollection: {
      if (tag != TValueTag::vaCollection) return skipMismatch(Path, "a collection");
      auto* collection = static_cast<TPersistentCollection*>(Property.GetObject(Object));
      if (collection) return readCollection(*collection);
      AddWarning(at, Path, "collection is nil; value skipped");
      FStream.SkipPropertyValue();
      return;
    }

    case TPropertyKind::pkObject:
    case TPropertyKind::pkSubComponent:
      // Nested objects store their properties under path names, never a
      // value of their own; a reference or nil written by another writer
      // has nothing to attach to.
      return skipMismatch(Path, "properties of the nested object");
  }
}

void TObjectReader::readCollection(TPersistentCollection& Collection) {
  FStream.ExpectTag(TValueTag::vaCollection);
  TComponentStreamReader::TNesting nesting(FStream);
  // Clearing waits for the first item, so an empty stored collection leaves the existing items in
  // place.
  if (!FStream.EndOfList()) Collection.Clear();
  while (!FStream.EndOfList()) {
    // Each stored item gets a new entry from Add, and its properties are read up to its own
    // closing tag.
    FStream.ReadItemBegin();
    ReadProperties(Collection.Add());
  }
  FStream.ReadListEnd();
}
