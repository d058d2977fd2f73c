#pragma once

#include <QByteArray>
#include <string>

#include "platform/stream/uComponentStreamWriter.h"

class TPersistentCollection;
class TPersistentObject;
struct TPropertyDescriptor;

// Writes persistent objects through their published-property descriptors:
// each property in declaration order under its path name, then the custom
// values; nested objects path-named ("ProjectInformation.VideoWidth");
// collections as tag 14 with their items; components as class name, empty
// name, properties, tag 0, no children, tag 0.
class TObjectWriter {
 public:
  // Guards against an object graph that contains itself.
  static constexpr int csMaxNesting = 64;

  TObjectWriter() = default;
  TObjectWriter(const TObjectWriter&) = delete;
  TObjectWriter& operator=(const TObjectWriter&) = delete;

  // For custom values, which write their own data.
  TComponentStreamWriter& Stream() { return FStream; }
  const QByteArray& Data() const { return FStream.Data(); }

  // "TPF0" and the root component.
  void WriteRootComponent(TPersistentObject& Root);
  // A component inside the stream (inside a custom value, for example).
  void WriteComponent(TPersistentObject& Component);
  // The published properties and custom values, each name prefixed by
  // PathPrefix (empty, or ending in ".").
  void WriteProperties(TPersistentObject& Object, const std::string& PathPrefix = {});

 private:
  class TNesting;
  void writeProperty(TPersistentObject& Object, const TPropertyDescriptor& Property,
                     const std::string& Path);
  void writeCollection(TPersistentCollection& Collection);

  TComponentStreamWriter FStream;
  int FNesting = 0;
};
