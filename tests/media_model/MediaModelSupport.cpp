/*
 * Helpers that run media objects through the real persistence code for the media-model tests.
 * WriteMedia and ReadMedia make a full round trip with TObjectWriter and TObjectReader.
 * WrittenNames and MediaObjectDataClass walk the written bytes with TComponentStreamReader and
 * skip values instead of decoding them. FillNonDefault walks published properties recursively,
 * with one counter shared across all levels. PropertyValue resolves a dotted path to the object
 * that owns the property and formats its value.
 */
#include "MediaModelSupport.h"

#include <gtest/gtest.h>

#include <optional>

#include "common/components/persist/uIdentTable.h"
#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPersistentCollection.h"
#include "common/components/persist/uPersistentStrings.h"
#include "common/components/persist/uPropertyList.h"
#include "platform/stream/uComponentStreamReader.h"

QByteArray WriteMedia(TMediaObject& Media) {
  TObjectWriter writer;
  writer.WriteComponent(Media);
  return writer.Data();
}

std::unique_ptr<TMediaObject> ReadMedia(const TMediaObjectRegistry& Registry,
                                        const QByteArray& Bytes,
                                        const IFilePathConverter* Converter) {
  // A separate reader only peeks at the header to learn the class; the real reader then starts
  // again from the first byte.
  TComponentStreamReader peek(Bytes);
  const std::string className = peek.ReadComponentHeader().ClassName;
  std::unique_ptr<TMediaObject> media = Registry.CreateInstance(className);
  if (!media) {
    ADD_FAILURE() << className << " is not registered";
    return nullptr;
  }
  // Set before reading, so stored paths pass through the converter as they are read.
  media->SetFilePathConverter(Converter);
  TObjectReader reader(Bytes);
  reader.ReadComponent(*media);
  for (const TStreamWarning& warning : reader.Warnings())
    ADD_FAILURE() << className << ": " << warning.Name << ": " << warning.Reason;
  // If the reader stops before the last byte, the stream holds data the class did not read.
  EXPECT_EQ(peek.Size(), reader.Stream().Position()) << className << " left bytes unread";
  return media;
}

// Collects names one at a time and skips each value, stopping at the end of the list or right
// after "MediaObjectData", whose value is left unread.
std::vector<std::string> WrittenNames(const QByteArray& Bytes) {
  TComponentStreamReader stream(Bytes);
  stream.ReadComponentHeader();
  std::vector<std::string> names;
  while (!stream.EndOfList()) {
    names.push_back(stream.ReadName());
    if (names.back() == "MediaObjectData") break;
    stream.SkipValue();
  }
  return names;
}

// Skips every property before "MediaObjectData"; an end-of-list marker right after it means an
// empty slot and gives "", otherwise the nested header gives the class name.
std::string MediaObjectDataClass(const QByteArray& Bytes) {
  TComponentStreamReader stream(Bytes);
  stream.ReadComponentHeader();
  while (stream.ReadName() != "MediaObjectData") stream.SkipValue();
  if (stream.EndOfList()) return {};
  return stream.ReadComponentHeader().ClassName;
}

namespace {
// Prefix builds the dotted path used in string values, and Seed grows by one for every property at
// every depth, so no two integers are equal; the first property visited gets 100 + 1 = 101.
void fill(TPersistentObject& Object, const std::string& Prefix, int& Seed) {
  // String lists get two fixed lines, one of them non-ASCII, and are not walked as properties.
  if (auto* strings = dynamic_cast<TPersistentStrings*>(&Object)) {
    strings->Strings = {QStringLiteral("第一行"), QStringLiteral("line two")};
    return;
  }
  const TPropertyList list = Object.PublishedProperties();
  for (const TPropertyDescriptor& p : list.Properties()) {
    const std::string name = Prefix + p.Name;
    ++Seed;
    switch (p.Kind) {
      case TPropertyKind::pkInteger:
        // Inside every range the reader checks (a slideshow's effect number
        // is at most 150), yet no default.
        p.SetOrdinal(Object, 100 + Seed);
        break;
      case TPropertyKind::pkIdentOrInteger:
        p.SetOrdinal(Object, 0x123400 + Seed);  // a value without a name
        break;
      case TPropertyKind::pkBoolean:
        // Flipping the current value guarantees a change whatever the default is.
        p.SetBoolean(Object, !p.GetBoolean(Object));
        break;
      case TPropertyKind::pkString:
        // A property reached through a collection item reads like "/old/ImageExList[0].ImagePath".
        p.SetString(Object, QStringLiteral("/old/") + QString::fromStdString(name));
        break;
      case TPropertyKind::pkEnumeration:
      case TPropertyKind::pkSet:
        p.SetOrdinal(Object, 1);
        break;
      case TPropertyKind::pkObject:
      case TPropertyKind::pkSubComponent:
        // Null nested objects are skipped.
        if (TPersistentObject* nested = p.GetObject(Object)) fill(*nested, name + ".", Seed);
        break;
      case TPropertyKind::pkCollection: {
        // Fills the collection's own properties first, then adds two items whose prefixes carry
        // their index, [0] and [1].
        auto* collection = static_cast<TPersistentCollection*>(p.GetObject(Object));
        fill(*collection, name + ".", Seed);
        for (int i = 0; i < 2; ++i)
          fill(collection->Add(), name + "[" + std::to_string(i) + "].", Seed);
        break;
      }
    }
  }
}

// Resolves one segment per call: looks up the name before the first dot, and if more follows,
// moves Object to that property's object and recurses. Object is a reference, so the caller ends
// up holding the owner of the last property; for "A.B", Object becomes A's object and B is found
// there.
std::optional<TPropertyDescriptor> findPath(TPersistentObject*& Object, const std::string& Path) {
  const std::size_t dot = Path.find('.');
  const TPropertyList list = Object->PublishedProperties();
  const TPropertyDescriptor* p = list.FindProperty(Path.substr(0, dot));
  if (!p) return std::nullopt;
  if (dot == std::string::npos) return *p;
  Object = p->GetObject(*Object);
  if (!Object) return std::nullopt;
  return findPath(Object, Path.substr(dot + 1));
}
}  // namespace

// The seed restarts at 0 on each call, so filling two objects of one class gives them the same
// values.
void FillNonDefault(TPersistentObject& Object) {
  int seed = 0;
  fill(Object, {}, seed);
}

// owner starts at Object, and findPath moves it to the object that holds the property; the getters
// below need that object.
QString PropertyValue(TPersistentObject& Object, const std::string& Name) {
  TPersistentObject* owner = &Object;
  const std::optional<TPropertyDescriptor> p = findPath(owner, Name);
  if (!p) {
    ADD_FAILURE() << "no published property " << Name;
    return {};
  }
  switch (p->Kind) {
    case TPropertyKind::pkBoolean:
      return p->GetBoolean(*owner) ? QStringLiteral("true") : QStringLiteral("false");
    case TPropertyKind::pkString:
      return p->GetString(*owner);
    case TPropertyKind::pkInteger:
    case TPropertyKind::pkIdentOrInteger:
    case TPropertyKind::pkEnumeration:
    case TPropertyKind::pkSet:
      return QString::number(p->GetOrdinal(*owner));
    // Objects, collections and subcomponents have no single text form here.
    default:
      ADD_FAILURE() << Name << " holds an object";
      return {};
  }
}
