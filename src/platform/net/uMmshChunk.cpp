#include "platform/net/uMmshChunk.h"

namespace {

constexpr std::uint16_t kHeaderChunk = 0x4824;  // "$H"
constexpr std::uint16_t kDataChunk = 0x4424;    // "$D"
constexpr std::uint16_t kEndChunk = 0x4524;     // "$E"
// Flags of the header chunk's extension: first and last chunk of the header.
constexpr std::uint8_t kHeaderAfFlags = 0x0c;

void PutLE16(std::string& out, std::uint16_t v) {
  out.push_back(static_cast<char>(v & 0xff));
  out.push_back(static_cast<char>(v >> 8));
}

void PutLE32(std::string& out, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<char>((v >> (8 * i)) & 0xff));
}

// Basic header, then the 8-byte extension of $H and $D chunks: location
// (the packet number), incarnation, flags and the length once more.
std::string Framed(std::uint16_t type, const QByteArray& payload, std::uint32_t location,
                   std::uint8_t afFlags) {
  const std::uint16_t length = static_cast<std::uint16_t>(payload.size() + 8);
  std::string out;
  out.reserve(payload.size() + 12);
  PutLE16(out, type);
  PutLE16(out, length);
  PutLE32(out, location);
  out.push_back('\0');
  out.push_back(static_cast<char>(afFlags));
  PutLE16(out, length);
  out.append(payload.constData(), payload.size());
  return out;
}

// Lets the classic players treat us as a streaming server rather than a
// plain web server.
const char* const kCommonHeaders =
    "Server: Cougar/9.01.01.3814\r\n"
    "Cache-Control: no-cache\r\n"
    "Pragma: no-cache\r\n"
    "Pragma: features=\"broadcast\"\r\n"
    "Connection: close\r\n";

}  // namespace

std::string TMmshChunk::Header(const QByteArray& asfHeader) {
  return Framed(kHeaderChunk, asfHeader, 0, kHeaderAfFlags);
}

std::string TMmshChunk::Data(const QByteArray& packet, std::uint32_t sequence) {
  return Framed(kDataChunk, packet, sequence, 0);
}

std::string TMmshChunk::End() {
  // The end chunk's extension is only its 4-byte reason: 0, a normal end.
  std::string out;
  PutLE16(out, kEndChunk);
  PutLE16(out, 4);
  PutLE32(out, 0);
  return out;
}

std::string TMmshChunk::DescribeResponse(std::size_t bodyLength, int clientId) {
  return "HTTP/1.0 200 OK\r\n"
         "Content-Type: application/vnd.ms.wms-hdr.asfv1\r\n"
         "Content-Length: " +
         std::to_string(bodyLength) + "\r\nPragma: client-id=" + std::to_string(clientId) + "\r\n" +
         kCommonHeaders + "\r\n";
}

std::string TMmshChunk::PlayResponse(int clientId) {
  return std::string(
             "HTTP/1.0 200 OK\r\n"
             "Content-Type: application/x-mms-framed\r\n"
             "Pragma: client-id=") +
         std::to_string(clientId) + "\r\n" + kCommonHeaders + "\r\n";
}

std::string TMmshChunk::ErrorResponse(int status, const char* reason) {
  const std::string body = std::to_string(status) + " " + reason + "\r\n";
  return "HTTP/1.0 " + std::to_string(status) + " " + reason +
         "\r\nContent-Type: text/plain\r\nContent-Length: " + std::to_string(body.size()) +
         "\r\nConnection: close\r\n\r\n" + body;
}
