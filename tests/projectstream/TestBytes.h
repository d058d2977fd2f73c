/*
 * Appends stream bytes one value at a time. Each typed method writes a tag byte and then its
 * payload, with counts and integers stored least significant byte first. Every method returns the
 * builder, so calls chain into one expected stream.
 */
#pragma once

#include <QByteArray>
#include <QString>
#include <cstdint>
#include <string>

// Builds expected stream bytes by hand, independently of the writer under
// test, so that a golden comparison checks the writer against the format.
class TBytes {
 public:
  TBytes& Raw(std::initializer_list<int> Bytes) {
    for (int b : Bytes) FData.append(char(std::uint8_t(b)));
    return *this;
  }
  TBytes& Text(const std::string& S) {
    FData.append(S.data(), qsizetype(S.size()));
    return *this;
  }
  TBytes& Name(const std::string& S) {
    Raw({int(S.size())});
    return Text(S);
  }
  TBytes& Tag(int T) { return Raw({T}); }
  TBytes& Int8(int V) { return Raw({2, V & 0xFF}); }
  // Int16(320) gives 3, 0x40, 0x01; bits above 16 are dropped.
  TBytes& Int16(int V) { return Raw({3, V & 0xFF, (V >> 8) & 0xFF}); }
  TBytes& Int32(std::int32_t V) {
    const auto u = std::uint32_t(V);
    // Going through uint32_t keeps negative values exact: Int32(-2) gives 4, 0xFE, 0xFF, 0xFF,
    // 0xFF.
    return Raw({4, int(u & 0xFF), int((u >> 8) & 0xFF), int((u >> 16) & 0xFF), int(u >> 24)});
  }
  TBytes& LE32(std::uint32_t V) {
    return Raw({int(V & 0xFF), int((V >> 8) & 0xFF), int((V >> 16) & 0xFF), int(V >> 24)});
  }
  TBytes& Short(const std::string& S) {
    Tag(6);
    return Name(S);
  }
  TBytes& Ident(const std::string& S) {
    Tag(7);
    return Name(S);
  }
  TBytes& Utf8(const QString& S) {
    const QByteArray b = S.toUtf8();
    Tag(20).LE32(std::uint32_t(b.size()));
    FData.append(b);
    return *this;
  }
  TBytes& Wide(const QString& S) {
    // The count is in UTF-16 units and each unit is written low byte first, so "ab" becomes 18, 2,
    // 0, 0, 0, 0x61, 0, 0x62, 0.
    Tag(18).LE32(std::uint32_t(S.size()));
    for (QChar c : S) Raw({c.unicode() & 0xFF, c.unicode() >> 8});
    return *this;
  }
  TBytes& Long(const std::string& S) {
    Tag(12).LE32(std::uint32_t(S.size()));
    return Text(S);
  }
  TBytes& End() { return Tag(0); }

  const QByteArray& Data() const { return FData; }
  operator QByteArray() const { return FData; }

 private:
  QByteArray FData;
};

// Hex dump for readable failure messages.
inline std::string Hex(const QByteArray& Data) {
  return Data.toHex(' ').toStdString();
}
