/*
 * Reads and patches ASF headers and data packets at byte level, with bounds checks everywhere.
 * FilePropertiesOffset finds the file properties object, which PacketSize, DataPacketCount and
 * BroadcastHeader read or change in place. ParsePacket records where a data packet's fields and
 * payloads lie. HoldsKeyFrameStart and JoinPacket search that layout for a stream's key-frame
 * start. JoinPacket then rebuilds the packet without the earlier payloads of that stream, keeping
 * its size.
 */
#include "platform/av/uAsfFormat.h"

#include <cstring>

namespace {

// Compared byte for byte with the first 16 bytes of an object to recognise it.
const std::uint8_t kHeaderObject[16] = {0x30, 0x26, 0xb2, 0x75, 0x8e, 0x66, 0xcf, 0x11,
                                        0xa6, 0xd9, 0x00, 0xaa, 0x00, 0x62, 0xce, 0x6c};
const std::uint8_t kFileProperties[16] = {0xa1, 0xdc, 0xab, 0x8c, 0x47, 0xa9, 0xcf, 0x11,
                                          0x8e, 0xe4, 0x00, 0xc0, 0x0c, 0x20, 0x53, 0x65};

// Header object: GUID, size (8), object count (4), two reserved bytes.
constexpr int kHeaderObjectPrefix = 30;
// Inside the file properties object.
constexpr int kDataPacketsOffset = 56;
// The flags word, where BroadcastHeader sets kBroadcastFlag.
constexpr int kFlagsOffset = 88;
// The maximum data packet size; its four bytes end the part of the object this code reads.
constexpr int kMaxPacketSizeOffset = 96;
constexpr std::uint32_t kBroadcastFlag = 0x01;

// Little-endian: bytes {0x34, 0x12} with bytes = 2 give 0x1234. A width of 0 reads nothing and
// gives 0.
std::uint64_t ReadLE(const std::uint8_t* p, int bytes) {
  std::uint64_t v = 0;
  for (int i = bytes - 1; i >= 0; --i) v = (v << 8) | p[i];
  return v;
}

// Field widths coded in two bits: none, byte, word, double word.
int FieldSize(int code) {
  // Codes 0 to 3 map to widths 0, 1, 2 and 4; only the two low bits of code are used.
  static const int sizes[4] = {0, 1, 2, 4};
  return sizes[code & 3];
}

}  // namespace

int TAsfFormat::FilePropertiesOffset(const QByteArray& header) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(header.constData());
  const qsizetype size = header.size();
  // The header must start with the header object's GUID and hold its 30-byte prefix.
  if (size < kHeaderObjectPrefix || std::memcmp(p, kHeaderObject, 16) != 0) return -1;
  qsizetype pos = kHeaderObjectPrefix;
  // Walks the child objects: each starts with a 16-byte GUID and an 8-byte size, so 24 bytes must
  // remain.
  while (pos + 24 <= size) {
    const std::uint64_t objectSize = ReadLE(p + pos + 16, 8);
    if (std::memcmp(p + pos, kFileProperties, 16) == 0) {
      // The object is accepted only when the header reaches past its packet-size field (offset 96
      // + 4), so every reader below stays inside the buffer.
      return pos + kMaxPacketSizeOffset + 4 <= size ? static_cast<int>(pos) : -1;
    }
    // A size under 24 bytes would never advance, and one past the end would leave the buffer; both
    // end the search.
    if (objectSize < 24 || objectSize > static_cast<std::uint64_t>(size - pos)) return -1;
    // An object of 104 bytes at offset 30 puts the next one at 134.
    pos += static_cast<qsizetype>(objectSize);
  }
  return -1;
}

std::uint32_t TAsfFormat::PacketSize(const QByteArray& header) {
  const int at = FilePropertiesOffset(header);
  if (at < 0) return 0;
  const auto* p = reinterpret_cast<const std::uint8_t*>(header.constData());
  // 0 when the object is missing; otherwise the four little-endian bytes read as they stand.
  return static_cast<std::uint32_t>(ReadLE(p + at + kMaxPacketSizeOffset, 4));
}

std::int64_t TAsfFormat::DataPacketCount(const QByteArray& header) {
  const int at = FilePropertiesOffset(header);
  if (at < 0) return -1;
  const auto* p = reinterpret_cast<const std::uint8_t*>(header.constData());
  return static_cast<std::int64_t>(ReadLE(p + at + kDataPacketsOffset, 8));
}

QByteArray TAsfFormat::BroadcastHeader(const QByteArray& header) {
  QByteArray result = header;
  const int at = FilePropertiesOffset(header);
  if (at < 0) return result;
  auto* p = reinterpret_cast<std::uint8_t*>(result.data()) + at + kFlagsOffset;
  // Only bit 0 is added; all other flags keep their values. The word is written back little-endian
  // below.
  const std::uint32_t flags = static_cast<std::uint32_t>(ReadLE(p, 4)) | kBroadcastFlag;
  for (int i = 0; i < 4; ++i) p[i] = static_cast<std::uint8_t>(flags >> (8 * i));
  return result;
}

bool TAsfFormat::ParsePacket(const std::uint8_t* packet, std::size_t size, TPacketLayout& layout) {
  // Starts from an empty layout so a reused one holds no old payloads. Every read is guarded by
  // need().
  layout = TPacketLayout();
  std::size_t pos = 0;
  auto need = [&](std::size_t n) { return pos + n <= size; };
  if (!need(1)) return false;
  // Error correction data comes first when its flag is set.
  if (packet[0] & 0x80) {
    if (packet[0] & 0x60) return false;  // only the plain form exists in practice
    // The low nibble is the length of the error correction data after this byte: 0x82 puts the
    // length flags at 3.
    pos = 1 + (packet[0] & 0x0f);
  }
  if (!need(2)) return false;
  layout.LengthFlagsAt = pos;
  const std::uint8_t lengthFlags = packet[pos];
  const std::uint8_t propertyFlags = packet[pos + 1];
  pos += 2;
  // The length flags give the width of four fields: padding length, sequence and packet length,
  // each two bits at bits 3, 1 and 5. Bit 0 marks multiple payloads.
  layout.Multiple = lengthFlags & 0x01;
  layout.PacketLengthSize = FieldSize(lengthFlags >> 5);
  layout.SequenceSize = FieldSize(lengthFlags >> 1);
  layout.PaddingSize = FieldSize(lengthFlags >> 3);
  // Skips packet length, sequence, padding length, the 4-byte send time and the 2-byte duration.
  const std::size_t headerFields = layout.PacketLengthSize + layout.SequenceSize +
                                   layout.PaddingSize + 4 /*send time*/ + 2 /*duration*/;
  if (!need(headerFields)) return false;
  pos += headerFields;

  // The property flags give the widths of the replicated length, offset and object number, two
  // bits each from bit 0.
  const int replicatedSize = FieldSize(propertyFlags);
  const int offsetSize = FieldSize(propertyFlags >> 2);
  const int objectNumberSize = FieldSize(propertyFlags >> 4);
  if (FieldSize(propertyFlags >> 6) != 1) return false;  // stream numbers are bytes

  int payloads = 1;
  int payloadLengthSize = 0;
  layout.PayloadFlagsAt = pos;
  if (layout.Multiple) {
    if (!need(1)) return false;
    // The low six bits count the payloads; the top two give the width of each payload's length
    // field.
    payloads = packet[pos] & 0x3f;
    payloadLengthSize = FieldSize(packet[pos] >> 6);
    ++pos;
  }
  for (int i = 0; i < payloads; ++i) {
    TPayload payload;
    payload.Begin = pos;
    // The stream byte and the three fixed-width fields must all fit before any is read.
    if (!need(1 + objectNumberSize + offsetSize + replicatedSize)) return false;
    const std::uint8_t streamByte = packet[pos++];
    // The low seven bits are the stream number; the top bit is the key-frame mark.
    payload.Stream = streamByte & 0x7f;
    payload.Key = streamByte & 0x80;
    pos += objectNumberSize;
    const std::uint64_t offset = ReadLE(packet + pos, offsetSize);
    pos += offsetSize;
    const std::uint64_t replicatedLength = ReadLE(packet + pos, replicatedSize);
    pos += replicatedSize;
    // A replicated length of 1 marks compressed payloads: whole objects, and
    // the offset field holds a presentation time instead.
    payload.ObjectStart = replicatedLength == 1 || offset == 0;
    // The replicated data is skipped, not interpreted.
    if (!need(replicatedLength)) return false;
    pos += replicatedLength;
    if (layout.Multiple) {
      if (!need(payloadLengthSize)) return false;
      const std::uint64_t payloadLength = ReadLE(packet + pos, payloadLengthSize);
      pos += payloadLengthSize;
      // A stated length running past the packet rejects the whole packet.
      if (!need(payloadLength)) return false;
      pos += payloadLength;
      payload.End = pos;
    } else {
      payload.End = size;  // the rest of the packet, padding included
    }
    layout.Payloads.push_back(payload);
  }
  // A multiple-payload packet that counts no payloads still parses, with an empty list.
  return true;
}

int TAsfFormat::KeyFrameStartIndex(const TPacketLayout& layout, int streamNumber) {
  for (std::size_t i = 0; i < layout.Payloads.size(); ++i) {
    const TPayload& p = layout.Payloads[i];
    // The first payload that is the stream's key-frame start.
    if (p.Stream == streamNumber && p.Key && p.ObjectStart) return static_cast<int>(i);
  }
  return -1;
}

bool TAsfFormat::HoldsKeyFrameStart(const std::uint8_t* packet, std::size_t size,
                                    int streamNumber) {
  TPacketLayout layout;
  return ParsePacket(packet, size, layout) && KeyFrameStartIndex(layout, streamNumber) >= 0;
}

QByteArray TAsfFormat::JoinPacket(const QByteArray& packet, int streamNumber) {
  const auto* p = reinterpret_cast<const std::uint8_t*>(packet.constData());
  const std::size_t size = static_cast<std::size_t>(packet.size());
  TPacketLayout layout;
  if (!ParsePacket(p, size, layout)) return packet;
  const int key = KeyFrameStartIndex(layout, streamNumber);
  // The key frame is already the stream's first payload, there is none, or the packet holds a
  // single payload: nothing can be removed.
  if (key <= 0 || !layout.Multiple) return packet;
  std::vector<const TPayload*> kept;
  for (int i = 0; i < static_cast<int>(layout.Payloads.size()); ++i)
    if (i >= key || layout.Payloads[i].Stream != streamNumber) kept.push_back(&layout.Payloads[i]);
  if (kept.size() == layout.Payloads.size()) return packet;

  // Rebuilt with the same fields, except that the padding length is always
  // a word (the removed payloads become padding) and the payload count
  // drops.
  const std::size_t lengthFlagsAt = layout.LengthFlagsAt;
  QByteArray out;
  out.reserve(packet.size());
  // Any error correction data is copied unchanged.
  out.append(packet.constData(), static_cast<qsizetype>(lengthFlagsAt));
  // Sets the padding-length code to 2 (bits 3 and 4 cleared, then 0x10), making it a word.
  out.append(static_cast<char>((p[lengthFlagsAt] & ~0x18) | 0x10));
  out.append(static_cast<char>(p[lengthFlagsAt + 1]));
  std::size_t pos = lengthFlagsAt + 2;
  // The packet length field keeps its old value, which stays true because the result is padded
  // back to the original size.
  out.append(packet.constData() + pos, layout.PacketLengthSize + layout.SequenceSize);
  pos += layout.PacketLengthSize + layout.SequenceSize;
  const qsizetype paddingAt = out.size();
  // A placeholder for the padding length, filled in once the new size is known.
  out.append(2, '\0');
  pos += layout.PaddingSize;
  out.append(packet.constData() + pos, 6);  // send time, duration
  // Keeps the width code for the payload lengths and puts the smaller count in the low six bits.
  out.append(static_cast<char>((p[layout.PayloadFlagsAt] & 0xc0) | static_cast<int>(kept.size())));
  for (const TPayload* payload : kept)
    out.append(packet.constData() + payload->Begin,
               static_cast<qsizetype>(payload->End - payload->Begin));
  // Widening the padding field can outgrow the original when little is removed; the packet is then
  // sent unchanged.
  if (out.size() > packet.size()) return packet;
  // Removed payloads and any old trailing padding become new padding: a 3200-byte packet rebuilt
  // to 2900 bytes gets 300 (0x012C), stored as 0x2C, 0x01.
  const qsizetype padding = packet.size() - out.size();
  out[paddingAt] = static_cast<char>(padding & 0xff);
  out[paddingAt + 1] = static_cast<char>((padding >> 8) & 0xff);
  out.append(padding, '\0');
  return out;
}
