#include "platform/net/uMmshRequest.h"

#include <algorithm>
#include <cctype>

namespace {

std::string Lower(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return text;
}

}  // namespace

std::size_t TMmshRequest::HeaderEnd(const std::string& buffer) {
  // The first empty line ends the header, whichever line ending was used.
  for (std::size_t i = 0; i < buffer.size(); ++i) {
    if (buffer[i] != '\n') continue;
    if (i + 1 < buffer.size() && buffer[i + 1] == '\n') return i + 2;
    if (i + 2 < buffer.size() && buffer[i + 1] == '\r' && buffer[i + 2] == '\n') return i + 3;
  }
  return 0;
}

TMmshRequest TMmshRequest::Parse(const std::string& header) {
  TMmshRequest request;
  std::size_t lineEnd = header.find('\n');
  std::string line = header.substr(0, lineEnd);
  if (!line.empty() && line.back() == '\r') line.pop_back();

  // Request line: METHOD SP PATH [SP VERSION], spaces tolerated in any number.
  std::size_t pos = line.find_first_not_of(' ');
  if (pos == std::string::npos) return request;
  std::size_t end = line.find(' ', pos);
  request.FMethod = line.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
  if (end != std::string::npos) {
    pos = line.find_first_not_of(' ', end);
    if (pos != std::string::npos) request.FPath = line.substr(pos, line.find(' ', pos) - pos);
  }
  if (request.FPath.empty()) request.FPath.assign(1, '/');
  for (char c : request.FMethod)
    if (!std::isupper(static_cast<unsigned char>(c))) return request;
  request.FValid = !request.FMethod.empty();

  // The play mark may sit in any Pragma line, alone or among other values,
  // even glued to another header by a missing line break.
  const std::string rest =
      lineEnd == std::string::npos ? std::string() : Lower(header.substr(lineEnd));
  std::size_t at = 0;
  while ((at = rest.find("xplaystrm", at)) != std::string::npos) {
    std::size_t v = at + 9;
    while (v < rest.size() && (rest[v] == ' ' || rest[v] == '\t')) ++v;
    if (v < rest.size() && rest[v] == '=') {
      ++v;
      while (v < rest.size() && (rest[v] == ' ' || rest[v] == '\t' || rest[v] == '"')) ++v;
      if (v < rest.size() && rest[v] == '1') request.FPlay = true;
    }
    at = v;
  }
  return request;
}
