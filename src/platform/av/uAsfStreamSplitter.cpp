#include "platform/av/uAsfStreamSplitter.h"

#include "platform/av/uAsfFormat.h"
#include "platform/av/uIAsfStreamSink.h"

namespace {
// Every data packet the muxer writes begins with its error-correction flags;
// the index object that follows the packets does not.
constexpr std::uint8_t kPacketLeadByte = 0x82;
}  // namespace

TAsfStreamSplitter::TAsfStreamSplitter(IAsfStreamSink* sink, int videoStreamNumber)
    : FSink(sink), FVideoStream(videoStreamNumber) {}

void TAsfStreamSplitter::Write(std::int64_t position, const std::uint8_t* data, int size) {
  if (size <= 0 || FEnded) return;
  if (!FHeaderDone) {
    const std::int64_t end = position + size;
    if (end > FHeader.size()) FHeader.resize(end, '\0');
    std::copy(data, data + size, FHeader.begin() + position);
    return;
  }
  // Only bytes that continue the packet stream count; a seek back (the
  // header rewrite) is the file's business.
  if (FDataEnded || position != FDataEnd) return;
  FPending.append(reinterpret_cast<const char*>(data), size);
  FDataEnd += size;
  TakePackets();
}

bool TAsfStreamSplitter::HeaderComplete(std::int64_t headerSize) {
  if (FHeaderDone) return FPacketSize > 0;
  FHeaderDone = true;
  // Bytes already written past the header belong to the first packets.
  QByteArray after;
  if (FHeader.size() > headerSize) after = FHeader.mid(headerSize);
  FHeader.truncate(headerSize);
  FPacketSize = TAsfFormat::PacketSize(FHeader);
  FDataEnd = headerSize;
  if (FPacketSize == 0) {
    FDataEnded = true;
    return false;
  }
  if (FSink) FSink->AsfHeader(TAsfFormat::BroadcastHeader(FHeader));
  if (!after.isEmpty())
    Write(headerSize, reinterpret_cast<const std::uint8_t*>(after.constData()),
          static_cast<int>(after.size()));
  return true;
}

void TAsfStreamSplitter::TakePackets() {
  qsizetype taken = 0;
  while (!FDataEnded && FPending.size() - taken >= static_cast<qsizetype>(FPacketSize)) {
    const auto* p = reinterpret_cast<const std::uint8_t*>(FPending.constData()) + taken;
    if (p[0] != kPacketLeadByte) {
      FDataEnded = true;
      break;
    }
    if (FSink) {
      TAsfDataPacket packet;
      packet.Data = QByteArray(reinterpret_cast<const char*>(p), FPacketSize);
      packet.KeyFrameStart = TAsfFormat::HoldsKeyFrameStart(p, FPacketSize, FVideoStream);
      if (packet.KeyFrameStart) packet.JoinData = TAsfFormat::JoinPacket(packet.Data, FVideoStream);
      FSink->AsfPacket(packet);
    }
    ++FPacketCount;
    taken += FPacketSize;
  }
  FPending.remove(0, taken);
  if (FDataEnded) FPending.clear();
}

void TAsfStreamSplitter::End() {
  if (FEnded) return;
  FEnded = true;
  if (FSink && FHeaderDone) FSink->AsfEnd();
}
