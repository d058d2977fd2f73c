#pragma once

#include <cstdint>

// The one-byte tags that introduce every value of a component stream. The
// numbering is fixed by the file format; the program writes only some of
// them but a reader must recognise all of them to skip what it does not use.
enum class TValueTag : std::uint8_t {
  vaNull = 0,      // end of a list, of properties, of a collection
  vaList = 1,      // a list of values, or one collection item
  vaInt8 = 2,      // 1 byte, signed
  vaInt16 = 3,     // 2 bytes, signed
  vaInt32 = 4,     // 4 bytes, signed
  vaExtended = 5,  // 10-byte floating point
  vaString = 6,    // 1 length byte, bytes in the ANSI code page
  vaIdent = 7,     // 1 length byte, a symbolic name
  vaFalse = 8,
  vaTrue = 9,
  vaBinary = 10,   // 4-byte length, raw bytes
  vaSet = 11,      // names, ended by an empty name
  vaLString = 12,  // 4-byte length, bytes in the ANSI code page
  vaNil = 13,
  vaCollection = 14,  // items (each vaList ... vaNull), then vaNull
  vaSingle = 15,      // 4-byte floating point
  vaCurrency = 16,    // 8 bytes
  vaDate = 17,        // 8-byte floating point
  vaWString = 18,     // 4-byte count of UTF-16LE code units
  vaInt64 = 19,       // 8 bytes, signed
  vaUTF8String = 20,  // 4-byte byte count, UTF-8 bytes
  vaDouble = 21,      // 8-byte floating point
};

inline constexpr std::uint8_t csLastValueTag = 21;

// A readable name for messages ("vaInt16"); "tag N" for bytes that are no tag.
const char* ValueTagName(std::uint8_t Tag);
