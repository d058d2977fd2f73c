#pragma once

#include <QByteArray>
#include <cstdint>
#include <string>

// The framing of Windows Media HTTP streaming: every piece the server sends
// is a chunk of a 4-byte basic header ('$', a type letter, the length of
// what follows) and a type-specific extension. $H carries the ASF header,
// $D one data packet, $E the end of the stream. Also the response heads the
// server answers with.
class TMmshChunk {
 public:
  // The chunk length field is 16 bits; larger payloads cannot be framed.
  static constexpr int kMaxPayload = 0xffff - 8;

  static std::string Header(const QByteArray& asfHeader);
  static std::string Data(const QByteArray& packet, std::uint32_t sequence);
  static std::string End();

  // Answer to a header request: the $H chunk alone.
  static std::string DescribeResponse(std::size_t bodyLength, int clientId);
  // Answer to a play request, followed by the chunks.
  static std::string PlayResponse(int clientId);
  static std::string ErrorResponse(int status, const char* reason);
};
