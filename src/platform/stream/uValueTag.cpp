/*
 * Maps a tag byte to its enumerator name by indexing a table kept in enum order; bytes above
 * csLastValueTag get a fixed fallback text.
 */
#include "platform/stream/uValueTag.h"

const char* ValueTagName(std::uint8_t Tag) {
  static constexpr const char* Names[] = {
      "vaNull",    "vaList",  "vaInt8",       "vaInt16",  "vaInt32",    "vaExtended",
      "vaString",  "vaIdent", "vaFalse",      "vaTrue",   "vaBinary",   "vaSet",
      "vaLString", "vaNil",   "vaCollection", "vaSingle", "vaCurrency", "vaDate",
      "vaWString", "vaInt64", "vaUTF8String", "vaDouble"};
  if (Tag <= csLastValueTag) return Names[Tag];
  return "unknown tag";
}
