#pragma once

// Drives media objects through the real object writer and reader, and fills
// every published property with a non-default value through its descriptor,
// so that one table serves all media kinds.

#include <QByteArray>
#include <QString>
#include <memory>
#include <string>
#include <vector>

#include "entity/designed/uIFilePathConverter.h"
#include "entity/designed/uMediaObjectRegistry.h"

// Replaces "/old/" by "/new/", as a moved project would.
class TMovedProject : public IFilePathConverter {
 public:
  QString ConvertFilePath(const QString& FileName) const override {
    QString converted = FileName;
    return converted.replace(QStringLiteral("/old/"), QStringLiteral("/new/"));
  }
};

QByteArray WriteMedia(TMediaObject& Media);
// Creates the stored class through Registry and reads the bytes into it;
// fails the test on any reader warning.
std::unique_ptr<TMediaObject> ReadMedia(const TMediaObjectRegistry& Registry,
                                        const QByteArray& Bytes,
                                        const IFilePathConverter* Converter = nullptr);
// The property names a media component holds, up to and including
// "MediaObjectData".
std::vector<std::string> WrittenNames(const QByteArray& Bytes);
// What follows "MediaObjectData": the class name of the component stored
// there, or "" when it holds nothing.
std::string MediaObjectDataClass(const QByteArray& Bytes);

// Sets every published property (nested objects, string lists and two new
// collection items included) to a value different from its default. String
// properties get "/old/<name>" so that stored paths can be told apart.
void FillNonDefault(TPersistentObject& Object);

// The value of a published property by path ("Width"), read through its
// descriptor: ordinals as numbers, booleans as "true"/"false", strings.
QString PropertyValue(TPersistentObject& Object, const std::string& Name);
