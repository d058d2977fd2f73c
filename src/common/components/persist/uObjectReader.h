#pragma once

#include <QByteArray>
#include <memory>
#include <string>
#include <vector>

#include "common/components/persist/uClassRegistry.h"
#include "common/components/persist/uStreamWarning.h"
#include "platform/stream/uComponentStreamReader.h"

class TPersistentCollection;
class TPersistentObject;
struct TPropertyDescriptor;

// Reads a component stream into persistent objects through their
// published-property descriptors. Each stored name is resolved as a path of
// published properties from the object being read; when its last part is no
// published property, the object's custom values are searched. What it does
// not know (names, values of the wrong kind, identifiers, classes) it passes
// over and records in Warnings(); a damaged stream raises
// EComponentStreamError, leaving what was read so far in the objects.
class TObjectReader {
 public:
  // Keeps a hostile file from filling memory with warnings.
  static constexpr std::size_t csMaxWarnings = 1000;

  explicit TObjectReader(QByteArray Data);
  TObjectReader(const TObjectReader&) = delete;
  TObjectReader& operator=(const TObjectReader&) = delete;

  // For custom values, which read their own data.
  TComponentStreamReader& Stream() { return FStream; }

  // "TPF0" and the root component, read into Root whatever class name is
  // stored. Returns the stored component name.
  std::string ReadRootComponent(TPersistentObject& Root);
  // A component read into an existing object; returns the stored class name.
  std::string ReadComponent(TPersistentObject& Component);
  // A component created by its stored class name; nullptr (the component
  // skipped, a warning recorded) when the class is not registered.
  template <class TBase>
  std::unique_ptr<TBase> ReadComponent(const TClassRegistry<TBase>& Registry);
  void SkipComponent() { FStream.SkipComponent(); }
  // Properties up to and including the closing tag 0.
  void ReadProperties(TPersistentObject& Object);

  const std::vector<TStreamWarning>& Warnings() const { return FWarnings; }
  std::size_t SuppressedWarnings() const { return FSuppressedWarnings; }
  void AddWarning(std::int64_t Offset, std::string Name, std::string Reason);

 private:
  void readComponentBody(TPersistentObject& Component);
  void readProperty(TPersistentObject& Object);
  void readValue(TPersistentObject& Object, const TPropertyDescriptor& Property,
                 const std::string& Path);
  void readCollection(TPersistentCollection& Collection);
  void skipMismatch(const std::string& Path, const char* Expected);
  // An identifier stored for an ordinal property, looked up in its table.
  void readIdentOrdinal(TPersistentObject& Object, const TPropertyDescriptor& Property,
                        const std::string& Path, std::int64_t at);

  TComponentStreamReader FStream;
  std::vector<TStreamWarning> FWarnings;
  std::size_t FSuppressedWarnings = 0;
};

template <class TBase>
std::unique_ptr<TBase> TObjectReader::ReadComponent(const TClassRegistry<TBase>& Registry) {
  TComponentStreamReader::TNesting nesting(FStream);
  const std::int64_t at = FStream.Position();
  const TComponentStreamReader::TComponentHeader header = FStream.ReadComponentHeader();
  std::unique_ptr<TBase> component = Registry.CreateInstance(header.ClassName);
  if (!component) {
    AddWarning(at, header.ClassName, "class not registered; component skipped");
    while (!FStream.EndOfList()) FStream.SkipProperty();
    FStream.ReadListEnd();
    while (!FStream.EndOfList()) FStream.SkipComponent();
    FStream.ReadListEnd();
    return nullptr;
  }
  readComponentBody(*component);
  return component;
}
