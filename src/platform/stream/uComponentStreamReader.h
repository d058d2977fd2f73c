#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>
#include <vector>

#include "platform/stream/uComponentStreamError.h"
#include "platform/stream/uValueTag.h"

// Reads the binary component stream grammar from memory. The bytes are
// untrusted: every length is checked against the bytes left before anything
// is allocated for it, strings against csMaxStringBytes, nesting is bounded,
// and every fault raises EComponentStreamError with the offset; nothing reads
// past the end.
class TComponentStreamReader {
 public:
  // Lists, collections and components inside one another; a project needs
  // fewer than ten levels.
  static constexpr int csMaxNesting = 64;

  struct TComponentHeader {
    std::uint8_t Flags = 0;      // inherited, child position, inline
    std::int32_t ChildPos = -1;  // only when the flags carry it
    std::string ClassName;
    std::string Name;
  };

  // Counts one level of nesting for as long as it lives.
  class TNesting {
   public:
    // Offset is where the nested value starts (for the error report).
    explicit TNesting(TComponentStreamReader& Reader);
    TNesting(TComponentStreamReader& Reader, std::int64_t Offset);
    ~TNesting();
    TNesting(const TNesting&) = delete;
    TNesting& operator=(const TNesting&) = delete;

   private:
    TComponentStreamReader& FReader;
  };

  explicit TComponentStreamReader(QByteArray Data);
  TComponentStreamReader(const TComponentStreamReader&) = delete;
  TComponentStreamReader& operator=(const TComponentStreamReader&) = delete;

  std::int64_t Position() const { return FPos; }
  std::int64_t Size() const { return FData.size(); }
  std::int64_t BytesLeft() const { return FData.size() - FPos; }
  bool AtEnd() const { return FPos >= FData.size(); }

  // Fails unless the next four bytes are "TPF0".
  void ReadSignature();
  // The next tag without taking it; fails at the end of the data.
  TValueTag PeekTag() const;
  TValueTag ReadTag();
  // Takes the next tag and fails unless it is Tag.
  void ExpectTag(TValueTag Tag);
  bool EndOfList() const { return PeekTag() == TValueTag::vaNull; }
  void ReadListBegin() { ExpectTag(TValueTag::vaList); }
  void ReadListEnd() { ExpectTag(TValueTag::vaNull); }
  // The start of one collection item: an item index that some writers put
  // before the item is skipped, then tag 1.
  void ReadItemBegin();

  std::string ReadName();
  static bool IsIntegerTag(TValueTag Tag);
  static bool IsStringTag(TValueTag Tag);
  // Tags 2, 3 and 4.
  std::int32_t ReadInteger();
  // Tags 6 and 12 (ANSI bytes, read as GB18030), 18 (UTF-16LE), 20 (UTF-8).
  QString ReadString();
  // Tag 7; tags 8, 9 and 13 read as "False", "True" and "nil".
  std::string ReadIdent();
  bool ReadBoolean();
  std::vector<std::string> ReadSet();
  QByteArray ReadBinary();

  // Passes over one value of any tag, with whatever it contains.
  void SkipValue();
  // The value after a property name that the reader does not know. A name
  // directly followed by tag 0 is a custom value without data at the end of
  // its list: the 0 is left to end the list. (A data-less custom value that
  // is followed by another name cannot be told from a value.)
  void SkipPropertyValue();
  // A property name and its value.
  void SkipProperty();
  // An optional prefix (flags, child position), then class name and name.
  TComponentHeader ReadComponentHeader();
  // A whole component: header, properties, children.
  void SkipComponent();

  [[noreturn]] void Fail(std::int64_t Offset, const std::string& Reason) const;
  [[noreturn]] void Fail(const std::string& Reason) const { Fail(FPos, Reason); }

 private:
  const char* take(std::int64_t Count, const char* What);
  std::uint8_t takeByte(const char* What);
  std::int32_t takeLength(const char* What, std::int64_t UnitSize);
  std::int32_t takeStringLength(const char* What, std::int64_t UnitSize);
  std::int32_t readIntegerAfterTag(TValueTag Tag);
  QString readStringAfterTag(TValueTag Tag);
  void skipFixed(std::int64_t Count, const char* What);

  QByteArray FData;
  std::int64_t FPos = 0;
  int FNesting = 0;
};
