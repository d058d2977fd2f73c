#pragma once

#include <cstddef>
#include <string>

// One request of a Windows Media HTTP streaming client, read leniently:
// clients in the field fold header lines, end lines with a bare LF, or run
// two Pragma values into one line, so the parser looks for what matters
// (the method, the path and the play mark "xPlayStrm=1") wherever it is.
class TMmshRequest {
 public:
  // Where the header block ends in buffer (just past the empty line), or 0
  // while it is incomplete.
  static std::size_t HeaderEnd(const std::string& buffer);
  // Parses a complete header block; Valid() is false when it is no request
  // line at all.
  static TMmshRequest Parse(const std::string& header);

  bool Valid() const { return FValid; }
  bool IsGet() const { return FMethod == "GET"; }
  // A play request wants the stream; any other GET wants only the header.
  bool IsPlay() const { return FPlay; }
  const std::string& Method() const { return FMethod; }
  const std::string& Path() const { return FPath; }

 private:
  bool FValid = false;
  bool FPlay = false;
  std::string FMethod;
  std::string FPath;
};
