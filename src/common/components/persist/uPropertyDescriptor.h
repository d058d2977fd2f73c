#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <string>

class TIdentTable;
class TObjectReader;
class TObjectWriter;
class TPersistentObject;

// How a published property is stored.
enum class TPropertyKind {
  pkInteger,         // tag 2, 3 or 4
  pkBoolean,         // tag 8 or 9
  pkString,          // tag 6, 12, 18 or 20; omitted when empty
  pkIdentOrInteger,  // tag 7 when the value has a name (a colour "clWhite"), else an integer
  pkEnumeration,     // the ordinal's name: tag 7, or 8/9 for False/True
  pkSet,             // tag 11 with the names of the elements present (bit i = ordinal i)
  pkObject,          // a nested persistent object: its properties follow, path-named
  pkCollection,      // a TPersistentCollection: tag 14 with the items
  pkSubComponent,    // a component owned by its parent: written like a nested object
};

// One published property: its stored name, its kind, and how to reach its
// value on an object of the declaring class. Only the accessors of its kind
// are set.
struct TPropertyDescriptor {
  std::string Name;
  TPropertyKind Kind = TPropertyKind::pkInteger;

  // pkInteger, pkIdentOrInteger, pkEnumeration (the ordinal), pkSet (the bits).
  std::function<std::int32_t(const TPersistentObject&)> GetOrdinal;
  std::function<void(TPersistentObject&, std::int32_t)> SetOrdinal;
  std::function<bool(const TPersistentObject&)> GetBoolean;
  std::function<void(TPersistentObject&, bool)> SetBoolean;
  std::function<QString(const TPersistentObject&)> GetString;
  std::function<void(TPersistentObject&, const QString&)> SetString;
  // pkObject, pkSubComponent, pkCollection; nullptr stands for nil.
  std::function<TPersistentObject*(TPersistentObject&)> GetObject;
  // Names of values (pkIdentOrInteger) or of ordinals (pkEnumeration,
  // pkSet); the table must outlive the descriptor.
  const TIdentTable* Idents = nullptr;
};

// A named value that the object writes and reads itself after its published
// properties. Write may write nothing at all (a name without data); Read
// must then read nothing either.
struct TCustomValue {
  std::string Name;
  std::function<void(TPersistentObject&, TObjectWriter&)> Write;
  std::function<void(TPersistentObject&, TObjectReader&)> Read;
  // When set and false, the value is not written at all, not even its name.
  std::function<bool(const TPersistentObject&)> IsStored;
};
