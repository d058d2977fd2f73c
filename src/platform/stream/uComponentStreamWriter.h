#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/stream/uValueTag.h"

// Writes the binary component stream grammar into memory: value tags, names
// and values, little-endian. It knows nothing of objects; the object writer
// decides what to write and in which order. The caller stores Data() (the
// project writer does so atomically).
class TComponentStreamWriter {
 public:
  TComponentStreamWriter() = default;
  TComponentStreamWriter(const TComponentStreamWriter&) = delete;
  TComponentStreamWriter& operator=(const TComponentStreamWriter&) = delete;

  const QByteArray& Data() const { return FData; }
  // The bytes of the longest string written, to hold against
  // csMaxStringBytes before the data is stored.
  std::int64_t LongestString() const { return FLongestString; }

  // The four bytes "TPF0" that open a stream.
  void WriteSignature();
  void WriteTag(TValueTag Tag);
  // A length byte and the bytes; names longer than 255 bytes are cut.
  void WriteName(std::string_view Name);
  // The narrowest of tags 2, 3 and 4 that holds the value.
  void WriteInteger(std::int32_t Value);
  void WriteBoolean(bool Value);
  // Tag 9 or 8 for the identifiers True and False (any letter case),
  // otherwise tag 7 with the name.
  void WriteIdent(std::string_view Ident);
  // A string written by a custom value: tag 6 (tag 12 from 256 bytes on)
  // when every character is 7-bit ASCII, otherwise tag 20 with UTF-8.
  void WriteString(const QString& Value);
  // A string property: as WriteString for pure ASCII; otherwise tag 20 when
  // the UTF-8 form is shorter than twice the UTF-16 length, else tag 18.
  void WriteWideString(const QString& Value);
  // A string in exactly the given form (vaString, vaLString, vaWString or
  // vaUTF8String), as other writers produce it. vaString and vaLString hold
  // the ANSI (GB18030) bytes; vaString takes at most 255 of them.
  void WriteStringAs(TValueTag Tag, const QString& Value);
  // Tag 11, the element names, an empty name.
  void WriteSet(const std::vector<std::string>& Names);
  // Tag 10, a 4-byte length, the bytes.
  void WriteBinary(const QByteArray& Bytes);
  void WriteListBegin() { WriteTag(TValueTag::vaList); }
  void WriteListEnd() { WriteTag(TValueTag::vaNull); }
  void WriteCollectionBegin() { WriteTag(TValueTag::vaCollection); }
  void WriteNil() { WriteTag(TValueTag::vaNil); }
  // The start of a component: its class name and its component name.
  void WriteComponentHeader(std::string_view ClassName, std::string_view Name);

 private:
  void writeByte(std::uint8_t Value);
  void writeLE16(std::int16_t Value);
  void writeLE32(std::int32_t Value);
  void writeBytes(const QByteArray& Bytes);
  void writeShortOrLongString(const QByteArray& Bytes);
  void writeUtf8(const QString& Value);
  void writeUtf16(const QString& Value);
  void noteString(qsizetype Bytes);

  QByteArray FData;
  std::int64_t FLongestString = 0;
};
