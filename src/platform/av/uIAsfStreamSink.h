#pragma once

#include <QByteArray>

// One data packet of the stream. KeyFrameStart: the packet holds the first
// bytes of a video key frame, so a viewer can start here; JoinData is then
// the packet as a joining viewer gets it (see TAsfFormat::JoinPacket).
struct TAsfDataPacket {
  QByteArray Data;
  bool KeyFrameStart = false;
  QByteArray JoinData;
};

// Receives what an ASF writer produces, in order, on the writer's thread:
// the header once (the header object and the data object's header, as a
// streaming client wants them), then every data packet, then the end.
// Implementations must return quickly: the recording waits for them.
class IAsfStreamSink {
 public:
  virtual ~IAsfStreamSink() = default;

  virtual void AsfHeader(const QByteArray& header) = 0;
  virtual void AsfPacket(const TAsfDataPacket& packet) = 0;
  virtual void AsfEnd() = 0;
};
