#pragma once

#include <QImage>

// The program's own mark, drawn into the top-right corner of recorded and
// published frames while the account asks for it. Kept as pixel art in the
// program so that it looks the same whatever fonts the machine has.
class TVideoLogo {
 public:
  static constexpr int csWidth = 65;
  static constexpr int csHeight = 16;

  static QImage Picture();
};
