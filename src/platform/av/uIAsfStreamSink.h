#pragma once

#include <QByteArray>

// Receives what an ASF writer produces, in order, on the writer's thread:
// the header once (the header object and the data object's header, as a
// streaming client wants them), then every data packet, then the end.
// Implementations must return quickly: the recording waits for them.
class IAsfStreamSink {
 public:
  virtual ~IAsfStreamSink() = default;

  virtual void AsfHeader(const QByteArray& header) = 0;
  // keyFrameStart: the packet holds the first bytes of a video key frame,
  // so a viewer can start decoding here.
  virtual void AsfPacket(const QByteArray& packet, bool keyFrameStart) = 0;
  virtual void AsfEnd() = 0;
};
