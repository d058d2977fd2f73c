/*
 * Encodes values into the in-memory component stream held in FData, appending each piece at the
 * end in call order, so the caller must issue signature, headers, tags and values in the grammar's
 * order. The public Write methods choose a tag and lay out its payload. The private helpers append
 * raw bytes, with multi-byte numbers in little-endian order. Every string path records its size in
 * the stream in FLongestString, which only grows.
 */
#include "platform/stream/uComponentStreamWriter.h"

#include <QStringEncoder>
#include <QtEndian>
#include <algorithm>
#include <limits>
#include <stdexcept>

namespace {

// True when every UTF-16 code unit is at most 0x7F, so the Latin-1 form has one byte per character
// and matches the text exactly. An empty string counts as ASCII.
bool isPureAscii(const QString& Value) {
  for (QChar c : Value)
    if (c.unicode() > 0x7F) return false;
  return true;
}

// Only ASCII letters are folded; every other byte, including UTF-8 bytes, must match exactly.
bool equalsIgnoringCase(std::string_view A, std::string_view B) {
  if (A.size() != B.size()) return false;
  for (std::size_t i = 0; i < A.size(); ++i) {
    auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? char(c - 'A' + 'a') : c; };
    if (lower(A[i]) != lower(B[i])) return false;
  }
  return true;
}

// Stream lengths are 4-byte signed fields, so anything above 2147483647 throws std::length_error
// instead of wrapping to a negative length.
std::int32_t checkedLength(qsizetype Length) {
  if (Length > std::numeric_limits<std::int32_t>::max())
    throw std::length_error("component stream value longer than 2 GiB");
  return static_cast<std::int32_t>(Length);
}

}  // namespace

void TComponentStreamWriter::writeByte(std::uint8_t Value) {
  FData.append(char(Value));
}

void TComponentStreamWriter::writeLE16(std::int16_t Value) {
  char buffer[2];
  qToLittleEndian(Value, buffer);
  FData.append(buffer, 2);
}

void TComponentStreamWriter::writeLE32(std::int32_t Value) {
  char buffer[4];
  qToLittleEndian(Value, buffer);
  FData.append(buffer, 4);
}

void TComponentStreamWriter::writeBytes(const QByteArray& Bytes) {
  FData.append(Bytes);
}

void TComponentStreamWriter::WriteSignature() {
  FData.append("TPF0", 4);
}

void TComponentStreamWriter::WriteTag(TValueTag Tag) {
  writeByte(std::uint8_t(Tag));
}

void TComponentStreamWriter::WriteName(std::string_view Name) {
  // Longer names are cut to their first 255 bytes because the length field is one byte; an empty
  // name writes the single byte 0.
  const std::size_t length = std::min<std::size_t>(Name.size(), 255);
  writeByte(std::uint8_t(length));
  FData.append(Name.data(), qsizetype(length));
}

void TComponentStreamWriter::WriteInteger(std::int32_t Value) {
  // Example: 200 falls outside -128..127 but inside the 16-bit range, giving tag vaInt16 then C8
  // 00; 40000 takes vaInt32 and four bytes.
  if (Value >= -128 && Value <= 127) {
    WriteTag(TValueTag::vaInt8);
    writeByte(std::uint8_t(std::int8_t(Value)));
  } else if (Value >= -32768 && Value <= 32767) {
    WriteTag(TValueTag::vaInt16);
    writeLE16(std::int16_t(Value));
  } else {
    WriteTag(TValueTag::vaInt32);
    writeLE32(Value);
  }
}

void TComponentStreamWriter::WriteBoolean(bool Value) {
  WriteTag(Value ? TValueTag::vaTrue : TValueTag::vaFalse);
}

void TComponentStreamWriter::WriteIdent(std::string_view Ident) {
  // Any letter case of True or False becomes a boolean tag, so such text can never be written as a
  // vaIdent.
  if (equalsIgnoringCase(Ident, "False")) {
    WriteTag(TValueTag::vaFalse);
  } else if (equalsIgnoringCase(Ident, "True")) {
    WriteTag(TValueTag::vaTrue);
  } else {
    WriteTag(TValueTag::vaIdent);
    WriteName(Ident);
  }
}

void TComponentStreamWriter::noteString(qsizetype Bytes) {
  // Keeps the maximum over the writer's lifetime; names and binary data are not counted.
  FLongestString = std::max<std::int64_t>(FLongestString, Bytes);
}

void TComponentStreamWriter::writeShortOrLongString(const QByteArray& Bytes) {
  noteString(Bytes.size());
  // 255 bytes still fit the one-byte length of vaString; 256 switches to vaLString with a 4-byte
  // length.
  if (Bytes.size() <= 255) {
    WriteTag(TValueTag::vaString);
    writeByte(std::uint8_t(Bytes.size()));
  } else {
    WriteTag(TValueTag::vaLString);
    writeLE32(checkedLength(Bytes.size()));
  }
  writeBytes(Bytes);
}

void TComponentStreamWriter::writeUtf8(const QString& Value) {
  const QByteArray utf8 = Value.toUtf8();
  noteString(utf8.size());
  WriteTag(TValueTag::vaUTF8String);
  writeLE32(checkedLength(utf8.size()));
  writeBytes(utf8);
}

void TComponentStreamWriter::writeUtf16(const QString& Value) {
  // Counts two bytes per UTF-16 code unit, so a surrogate pair counts four; the length field
  // written below holds code units, not bytes.
  noteString(Value.size() * 2);
  WriteTag(TValueTag::vaWString);
  writeLE32(checkedLength(Value.size()));
  for (QChar c : Value) writeLE16(std::int16_t(c.unicode()));
}

void TComponentStreamWriter::WriteString(const QString& Value) {
  if (isPureAscii(Value))
    writeShortOrLongString(Value.toLatin1());
  else
    writeUtf8(Value);
}

void TComponentStreamWriter::WriteWideString(const QString& Value) {
  if (isPureAscii(Value)) {
    writeShortOrLongString(Value.toLatin1());
    return;
  }
  // Picks the shorter encoding: "aé" is 3 UTF-8 bytes against 4 UTF-16 bytes, so tag 20. A lone
  // "é" ties at 2 against 2, and one CJK character is 3 against 2; both go to tag 18.
  if (Value.toUtf8().size() < 2 * Value.size())
    writeUtf8(Value);
  else
    writeUtf16(Value);
}

void TComponentStreamWriter::WriteStringAs(TValueTag Tag, const QString& Value) {
  switch (Tag) {
    case TValueTag::vaString:
    case TValueTag::vaLString: {
      QStringEncoder encoder("GB18030");
      const QByteArray bytes = encoder.encode(Value);
      noteString(bytes.size());
      if (Tag == TValueTag::vaString) {
        // The length is noted before this check, so a rejected value still raises LongestString.
        if (bytes.size() > 255) throw std::invalid_argument("vaString holds at most 255 bytes");
        WriteTag(TValueTag::vaString);
        writeByte(std::uint8_t(bytes.size()));
      } else {
        WriteTag(TValueTag::vaLString);
        writeLE32(checkedLength(bytes.size()));
      }
      writeBytes(bytes);
      return;
    }
    case TValueTag::vaWString:
      writeUtf16(Value);
      return;
    case TValueTag::vaUTF8String:
      writeUtf8(Value);
      return;
    default:
      throw std::invalid_argument("WriteStringAs: not a string tag");
  }
}

void TComponentStreamWriter::WriteSet(const std::vector<std::string>& Names) {
  WriteTag(TValueTag::vaSet);
  // Empty names are skipped because an empty name ends the set; writing one would end the set
  // early for a reader.
  for (const std::string& name : Names)
    if (!name.empty()) WriteName(name);
  WriteName({});
}

void TComponentStreamWriter::WriteBinary(const QByteArray& Bytes) {
  WriteTag(TValueTag::vaBinary);
  writeLE32(checkedLength(Bytes.size()));
  writeBytes(Bytes);
}

void TComponentStreamWriter::WriteComponentHeader(std::string_view ClassName,
                                                  std::string_view Name) {
  // Two bare names with no tag in front; the caller writes the properties after them.
  WriteName(ClassName);
  WriteName(Name);
}
