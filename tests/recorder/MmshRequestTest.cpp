/*
 * Feeds TMmshRequest raw request headers, from FFmpeg's real play request to broken ones. It
 * checks that HeaderEnd finds where each header ends, and that Parse reports validity, the GET
 * method and the play mark. HeaderEnd runs first; Parse gets only the text up to its result.
 */
#include <gtest/gtest.h>

#include "platform/net/uMmshRequest.h"

namespace {

// Complete says whether HeaderEnd should find the blank line; Get and Play are checked only when
// Valid holds.
struct TRequestCase {
  const char* Name;
  const char* Text;
  bool Complete;
  bool Valid;
  bool Get;
  bool Play;
};

// The play request exactly as FFmpeg's mmsh client sends it: the last
// Pragma runs into "Connection: Close" without a line break.
const char kFfmpegPlay[] =
    "GET / HTTP/1.1\r\nAccept: */*\r\nUser-Agent: NSPlayer/4.1.0.3856\r\nHost: 127.0.0.1:8080\r\n"
    "Pragma: no-cache,rate=1.000000,request-context=2\r\nPragma: xPlayStrm=1\r\n"
    "Pragma: xClientGUID={c77e7400-738a-11d2-9add-0020af0a3278}\r\n"
    "Pragma: stream-switch-count=2\r\nPragma: stream-switch-entry=ffff:1:0 ffff:2:0 \r\n"
    "Pragma: no-cache,rate=1.000000,stream-time=0Connection: Close\r\n\r\n";

const TRequestCase kCases[] = {
    {"ffmpeg play", kFfmpegPlay, true, true, true, true},
    {"describe", "GET /live HTTP/1.0\r\nPragma: no-cache,rate=1.000000,stream-time=0\r\n\r\n", true,
     true, true, false},
    {"bare LF and lower case", "GET / HTTP/1.0\nhost: x\npragma: xplaystrm = 1\n\n", true, true,
     true, true},
    {"play mark among other values", "GET / HTTP/1.0\r\nPragma: rate=1,xPlayStrm=1,x=2\r\n\r\n",
     true, true, true, true},
    {"play mark off", "GET / HTTP/1.0\r\nPragma: xPlayStrm=0\r\n\r\n", true, true, true, false},
    {"no version", "GET /\r\n\r\n", true, true, true, false},
    {"other method", "POST / HTTP/1.0\r\n\r\n", true, true, false, false},
    {"not a request", "\x16\x03\x01 binary\r\n\r\n", true, false, false, false},
    {"incomplete", "GET / HTTP/1.0\r\nPragma: xPlayStrm=1\r\n", false, false, false, false},
};

}  // namespace

TEST(MmshRequest, ReadsWhatClientsReallySend) {
  for (const TRequestCase& c : kCases) {
    SCOPED_TRACE(c.Name);
    const std::string text = c.Text;
    // HeaderEnd returns 0 while the blank line is missing, otherwise the offset just past it.
    const std::size_t end = TMmshRequest::HeaderEnd(text);
    EXPECT_EQ(end != 0, c.Complete);
    if (!end) continue;
    // Each complete case ends exactly at its blank line, so the offset must equal the whole
    // length.
    EXPECT_EQ(end, text.size());
    const TMmshRequest request = TMmshRequest::Parse(text.substr(0, end));
    EXPECT_EQ(request.Valid(), c.Valid);
    if (!c.Valid) continue;
    EXPECT_EQ(request.IsGet(), c.Get);
    EXPECT_EQ(request.IsPlay(), c.Play);
  }
}
