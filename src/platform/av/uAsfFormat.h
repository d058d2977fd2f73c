#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>
#include <vector>

// Just enough knowledge of the ASF layout to serve a recording live: where
// the header keeps the packet size and the broadcast flag, and whether a
// data packet carries the start of a video key frame.
class TAsfFormat {
 public:
  // The fixed data packet size from the file properties object; 0 when the
  // header does not hold one.
  static std::uint32_t PacketSize(const QByteArray& header);
  // The number of data packets the header counts; -1 when it is no ASF
  // header. A recording that was never finished counts none.
  static std::int64_t DataPacketCount(const QByteArray& header);
  // The same header marked as a broadcast (no known size or duration), as a
  // live viewer must see it.
  static QByteArray BroadcastHeader(const QByteArray& header);
  // True when one of the packet's payloads belongs to streamNumber, carries
  // the key-frame mark and begins its media object (offset 0).
  static bool HoldsKeyFrameStart(const std::uint8_t* packet, std::size_t size, int streamNumber);
  // The packet as a viewer who joins at it gets it: the payloads of
  // streamNumber before its key frame (earlier frames whose references the
  // viewer never had) are left out and their room becomes padding. Any
  // other packet comes back unchanged.
  static QByteArray JoinPacket(const QByteArray& packet, int streamNumber);

 private:
  struct TPayload {
    std::size_t Begin = 0;  // the stream number byte
    std::size_t End = 0;    // past the payload data
    int Stream = 0;
    bool Key = false;
    bool ObjectStart = false;
  };
  struct TPacketLayout {
    std::size_t LengthFlagsAt = 0;
    std::size_t PayloadFlagsAt = 0;
    int PacketLengthSize = 0;
    int SequenceSize = 0;
    int PaddingSize = 0;
    bool Multiple = false;
    std::vector<TPayload> Payloads;
  };
  static bool ParsePacket(const std::uint8_t* packet, std::size_t size, TPacketLayout& layout);
  static int KeyFrameStartIndex(const TPacketLayout& layout, int streamNumber);

  // Offset of the file properties object inside the header, or -1.
  static int FilePropertiesOffset(const QByteArray& header);
};
