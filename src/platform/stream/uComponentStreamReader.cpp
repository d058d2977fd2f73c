/*
 * Walks a component stream held in memory with a single read position, FPos. take checks a count
 * against the bytes left before it hands out a pointer and advances. Length-prefixed values pass
 * through takeLength or takeStringLength first. The Skip methods recurse through lists,
 * collections and components with a TNesting guard on each level. Every fault throws
 * EComponentStreamError from Fail, so a caller gets either a whole value or an exception.
 */
#include "platform/stream/uComponentStreamReader.h"

#include <QStringDecoder>
#include <QtEndian>
#include <utility>

#include "platform/stream/uStreamLimits.h"

namespace {

constexpr std::uint8_t csPrefixMask = 0xF0;
// This prefix flag bit means a child position integer follows the prefix byte.
constexpr std::uint8_t csFlagChildPos = 0x02;

std::string tagText(TValueTag Tag) {
  return std::string(ValueTagName(std::uint8_t(Tag))) + " (" + std::to_string(int(Tag)) + ")";
}

QString decodeAnsi(const char* Bytes, std::int64_t Length) {
  bool ascii = true;
  // Pure ASCII passes straight through, since it reads the same in GB18030. Any byte of 0x80 or
  // above sends the whole string through the decoder.
  for (std::int64_t i = 0; i < Length && ascii; ++i) ascii = (std::uint8_t(Bytes[i]) < 0x80);
  if (ascii) return QString::fromLatin1(Bytes, qsizetype(Length));
  QStringDecoder decoder("GB18030");
  return decoder.decode(QByteArrayView(Bytes, qsizetype(Length)));
}

}  // namespace

TComponentStreamReader::TNesting::TNesting(TComponentStreamReader& Reader)
    : TNesting(Reader, Reader.Position()) {}

TComponentStreamReader::TNesting::TNesting(TComponentStreamReader& Reader, std::int64_t Offset)
    : FReader(Reader) {
  // Fail throws before the count rises, and a constructor that throws runs no destructor, so the
  // count stays balanced.
  if (FReader.FNesting >= csMaxNesting)
    FReader.Fail(Offset, "values nested more than " + std::to_string(csMaxNesting) + " deep");
  ++FReader.FNesting;
}

TComponentStreamReader::TNesting::~TNesting() {
  --FReader.FNesting;
}

TComponentStreamReader::TComponentStreamReader(QByteArray Data) : FData(std::move(Data)) {}

void TComponentStreamReader::Fail(std::int64_t Offset, const std::string& Reason) const {
  throw EComponentStreamError(Offset, Reason);
}

const char* TComponentStreamReader::take(std::int64_t Count, const char* What) {
  // A negative count, such as one from a corrupt length, fails here instead of moving the position
  // backwards.
  if (Count < 0 || Count > BytesLeft())
    Fail("truncated " + std::string(What) + ": " + std::to_string(Count) + " bytes needed, " +
         std::to_string(BytesLeft()) + " left");
  const char* start = FData.constData() + FPos;
  FPos += Count;
  return start;
}

std::uint8_t TComponentStreamReader::takeByte(const char* What) {
  return std::uint8_t(*take(1, What));
}

std::int32_t TComponentStreamReader::takeLength(const char* What, std::int64_t UnitSize) {
  const std::int64_t at = FPos;
  // take consumes the four length bytes even when the length then fails, but the error offset
  // still points at the start of the length.
  const std::int32_t length = qFromLittleEndian<std::int32_t>(take(4, What));
  if (length < 0) Fail(at, std::string("negative length of ") + What);
  // Example: length 3 with UnitSize 2 needs 6 bytes, so with 5 left it fails. The product is
  // formed in 64 bits, so a large length cannot overflow it.
  if (std::int64_t(length) * UnitSize > BytesLeft())
    Fail(at, std::string(What) + " of " + std::to_string(length) + " units runs past the end (" +
                 std::to_string(BytesLeft()) + " bytes left)");
  return length;
}

std::int32_t TComponentStreamReader::takeStringLength(const char* What, std::int64_t UnitSize) {
  // The bound is told before the end of the data: a length that no project
  // string may have says more than "truncated".
  if (BytesLeft() >= 4) {
    // The length is peeked without being consumed, so takeLength below still reads the same four
    // bytes.
    const std::int64_t bytes =
        std::int64_t(qFromLittleEndian<std::int32_t>(FData.constData() + FPos)) * UnitSize;
    // A negative length gives a negative byte count, which passes this check and is then refused
    // by takeLength.
    if (bytes > csMaxStringBytes)
      throw EComponentStreamError(
          FPos,
          std::string(What) + " of " + std::to_string(bytes) + " bytes is longer than the " +
              std::to_string(csMaxStringBytes >> 20) + " MiB a string may hold",
          true);
  }
  return takeLength(What, UnitSize);
}

void TComponentStreamReader::skipFixed(std::int64_t Count, const char* What) {
  take(Count, What);
}

void TComponentStreamReader::ReadSignature() {
  const std::int64_t at = FPos;
  if (BytesLeft() < 4 || FData.mid(qsizetype(FPos), 4) != "TPF0")
    Fail(at, "missing signature TPF0");
  FPos += 4;
}

TValueTag TComponentStreamReader::PeekTag() const {
  if (AtEnd()) Fail("unexpected end of data where a value tag belongs");
  return TValueTag(std::uint8_t(FData.at(qsizetype(FPos))));
}

TValueTag TComponentStreamReader::ReadTag() {
  const TValueTag tag = PeekTag();
  ++FPos;
  return tag;
}

void TComponentStreamReader::ExpectTag(TValueTag Tag) {
  const std::int64_t at = FPos;
  const TValueTag found = ReadTag();
  if (found != Tag) Fail(at, "expected " + tagText(Tag) + ", found " + tagText(found));
}

void TComponentStreamReader::ReadItemBegin() {
  if (IsIntegerTag(PeekTag())) ReadInteger();
  ReadListBegin();
}

std::string TComponentStreamReader::ReadName() {
  // The length is one byte, so a name holds 0 to 255 bytes. A zero length gives the empty name
  // that ends a set.
  const std::uint8_t length = takeByte("name length");
  const char* bytes = take(length, "name");
  return std::string(bytes, length);
}

bool TComponentStreamReader::IsIntegerTag(TValueTag Tag) {
  return Tag == TValueTag::vaInt8 || Tag == TValueTag::vaInt16 || Tag == TValueTag::vaInt32;
}

bool TComponentStreamReader::IsStringTag(TValueTag Tag) {
  return Tag == TValueTag::vaString || Tag == TValueTag::vaLString || Tag == TValueTag::vaWString ||
         Tag == TValueTag::vaUTF8String;
}

std::int32_t TComponentStreamReader::readIntegerAfterTag(TValueTag Tag) {
  switch (Tag) {
    case TValueTag::vaInt8:
      // The byte is sign-extended, so 0xFF reads as -1.
      return std::int8_t(takeByte("8-bit integer"));
    case TValueTag::vaInt16:
      return qFromLittleEndian<std::int16_t>(take(2, "16-bit integer"));
    case TValueTag::vaInt32:
      return qFromLittleEndian<std::int32_t>(take(4, "32-bit integer"));
    default:
      // FPos - 1 points back at the tag byte that the caller has already taken.
      Fail(FPos - 1, "expected an integer, found " + tagText(Tag));
  }
}

std::int32_t TComponentStreamReader::ReadInteger() {
  return readIntegerAfterTag(ReadTag());
}

QString TComponentStreamReader::readStringAfterTag(TValueTag Tag) {
  switch (Tag) {
    case TValueTag::vaString: {
      const std::uint8_t length = takeByte("string length");
      return decodeAnsi(take(length, "string"), length);
    }
    case TValueTag::vaLString: {
      const std::int32_t length = takeStringLength("long string", 1);
      return decodeAnsi(take(length, "long string"), length);
    }
    case TValueTag::vaUTF8String: {
      const std::int32_t length = takeStringLength("UTF-8 string", 1);
      return QString::fromUtf8(take(length, "UTF-8 string"), length);
    }
    case TValueTag::vaWString: {
      const std::int32_t count = takeStringLength("wide string", 2);
      const char* units = take(std::int64_t(count) * 2, "wide string");
      // The count was checked against the bytes left before this allocation, so a corrupt count
      // cannot reserve more than the data could fill.
      QString result(count, Qt::Uninitialized);
      // Each UTF-16 unit is copied as it stands, so a surrogate pair stays as two units.
      for (std::int32_t i = 0; i < count; ++i)
        result[i] = QChar(qFromLittleEndian<std::uint16_t>(units + 2 * i));
      return result;
    }
    default:
      Fail(FPos - 1, "expected a string, found " + tagText(Tag));
  }
}

QString TComponentStreamReader::ReadString() {
  return readStringAfterTag(ReadTag());
}

std::string TComponentStreamReader::ReadIdent() {
  const std::int64_t at = FPos;
  switch (ReadTag()) {
    case TValueTag::vaIdent:
      return ReadName();
    case TValueTag::vaFalse:
      return "False";
    case TValueTag::vaTrue:
      return "True";
    case TValueTag::vaNil:
      return "nil";
    default:
      Fail(at, "expected an identifier, found " + tagText(TValueTag(FData.at(qsizetype(at)))));
  }
}

bool TComponentStreamReader::ReadBoolean() {
  const std::int64_t at = FPos;
  const TValueTag tag = ReadTag();
  if (tag == TValueTag::vaTrue) return true;
  if (tag == TValueTag::vaFalse) return false;
  Fail(at, "expected a boolean, found " + tagText(tag));
}

std::vector<std::string> TComponentStreamReader::ReadSet() {
  ExpectTag(TValueTag::vaSet);
  std::vector<std::string> names;
  for (;;) {
    std::string name = ReadName();
    // The empty name ends the set, and the names are kept in stream order.
    if (name.empty()) return names;
    names.push_back(std::move(name));
  }
}

QByteArray TComponentStreamReader::ReadBinary() {
  ExpectTag(TValueTag::vaBinary);
  const std::int32_t length = takeLength("binary value", 1);
  return QByteArray(take(length, "binary value"), length);
}

void TComponentStreamReader::SkipValue() {
  const std::int64_t at = FPos;
  const TValueTag tag = ReadTag();
  switch (tag) {
    case TValueTag::vaNull:
    case TValueTag::vaFalse:
    case TValueTag::vaTrue:
    case TValueTag::vaNil:
      return;
    case TValueTag::vaList: {
      // Nesting is counted from the list's tag offset, so a too-deep error points at the list that
      // crossed the bound.
      TNesting nesting(*this, at);
      while (!EndOfList()) SkipValue();
      ReadListEnd();
      return;
    }
    case TValueTag::vaInt8:
      return skipFixed(1, "8-bit integer");
    case TValueTag::vaInt16:
      return skipFixed(2, "16-bit integer");
    case TValueTag::vaInt32:
    case TValueTag::vaSingle:
      return skipFixed(4, "4-byte value");
    case TValueTag::vaExtended:
      return skipFixed(10, "extended float");
    case TValueTag::vaCurrency:
    case TValueTag::vaDate:
    case TValueTag::vaInt64:
    case TValueTag::vaDouble:
      return skipFixed(8, "8-byte value");
    case TValueTag::vaString:
    case TValueTag::vaIdent:
      // Identifiers and short strings share one layout: a length byte, then that many bytes.
      skipFixed(takeByte("string length"), "short string");
      return;
    case TValueTag::vaLString:
    case TValueTag::vaUTF8String:
      skipFixed(takeStringLength("long string", 1), "long string");
      return;
    case TValueTag::vaBinary:
      skipFixed(takeLength("binary value", 1), "binary value");
      return;
    case TValueTag::vaWString:
      skipFixed(std::int64_t(takeStringLength("wide string", 2)) * 2, "wide string");
      return;
    case TValueTag::vaSet:
      // Takes names until the empty one that ends the set.
      while (!ReadName().empty()) {
      }
      return;
    case TValueTag::vaCollection: {
      TNesting nesting(*this, at);
      // Each item is an optional index integer, the list tag, properties up to a tag 0, then that
      // 0. The final 0 ends the collection.
      while (!EndOfList()) {
        ReadItemBegin();
        while (!EndOfList()) SkipProperty();
        ReadListEnd();
      }
      ReadListEnd();
      return;
    }
  }
  // Reached for any tag that the switch does not list.
  Fail(at, "unknown value tag " + std::to_string(int(tag)));
}

void TComponentStreamReader::SkipPropertyValue() {
  // Example: when a name is followed by tag 0 at the end of a property list, nothing is taken, and
  // the caller's EndOfList sees the 0.
  if (PeekTag() != TValueTag::vaNull) SkipValue();
}

void TComponentStreamReader::SkipProperty() {
  ReadName();
  SkipPropertyValue();
}

TComponentStreamReader::TComponentHeader TComponentStreamReader::ReadComponentHeader() {
  TComponentHeader header;
  // AtEnd is checked first because PeekTag fails at the end, which leaves the truncation to be
  // reported by the name read. A first byte with all four high bits set is a prefix whose low four
  // bits are the flags. Example: 0xF2 gives flags 0x02, so a child position integer follows.
  if (!AtEnd() && (std::uint8_t(PeekTag()) & csPrefixMask) == csPrefixMask) {
    header.Flags = std::uint8_t(std::uint8_t(ReadTag()) & ~csPrefixMask);
    if (header.Flags & csFlagChildPos) header.ChildPos = ReadInteger();
  }
  header.ClassName = ReadName();
  header.Name = ReadName();
  return header;
}

void TComponentStreamReader::SkipComponent() {
  TNesting nesting(*this);
  // The header comes first, then the properties up to their closing 0, then the child components
  // up to theirs.
  ReadComponentHeader();
  while (!EndOfList()) SkipProperty();
  ReadListEnd();
  while (!EndOfList()) SkipComponent();
  ReadListEnd();
}
