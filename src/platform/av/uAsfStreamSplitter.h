#pragma once

#include <QByteArray>
#include <cstdint>

class IAsfStreamSink;

// Turns the bytes the ASF muxer writes into the file (at the positions it
// writes them) into the pieces a live stream is made of: the header, then
// one data packet at a time. Bytes written after the packets (the index) and
// the header rewritten when the file is finished are not passed on.
class TAsfStreamSplitter {
 public:
  TAsfStreamSplitter(IAsfStreamSink* sink, int videoStreamNumber);

  void Write(std::int64_t position, const std::uint8_t* data, int size);
  // Everything before headerSize is the header; it is handed over now.
  // False when the header holds no usable packet size.
  bool HeaderComplete(std::int64_t headerSize);
  void End();

  std::int64_t PacketCount() const { return FPacketCount; }

 private:
  void TakePackets();

  IAsfStreamSink* FSink;
  int FVideoStream;
  QByteArray FHeader;
  bool FHeaderDone = false;
  bool FDataEnded = false;
  bool FEnded = false;
  std::int64_t FDataEnd = 0;  // file position after the last byte taken into FPending
  QByteArray FPending;
  std::uint32_t FPacketSize = 0;
  std::int64_t FPacketCount = 0;
};
