#pragma once

#include <QByteArray>
#include <cstddef>
#include <cstdint>

// Just enough knowledge of the ASF layout to serve a recording live: where
// the header keeps the packet size and the broadcast flag, and whether a
// data packet carries the start of a video key frame.
class TAsfFormat {
 public:
  // The fixed data packet size from the file properties object; 0 when the
  // header does not hold one.
  static std::uint32_t PacketSize(const QByteArray& header);
  // The same header marked as a broadcast (no known size or duration), as a
  // live viewer must see it.
  static QByteArray BroadcastHeader(const QByteArray& header);
  // True when one of the packet's payloads belongs to streamNumber, carries
  // the key-frame mark and begins its media object (offset 0).
  static bool HoldsKeyFrameStart(const std::uint8_t* packet, std::size_t size, int streamNumber);

 private:
  // Offset of the file properties object inside the header, or -1.
  static int FilePropertiesOffset(const QByteArray& header);
};
