#pragma once

#include <QFont>

class TMediaFont;

// A stored text font (TMediaFont: height in the system's convention, face,
// style) as a QFont and back. A negative height is the character height in
// pixels (the QFont pixel size); a positive one is the whole cell height, so
// the pixel size is scaled down by the face's own ascent + descent. Chinese
// face names resolve to the installed CJK faces (the substitutions are
// installed on first use when nobody has installed them yet).
class TMediaFontConvert {
 public:
  static QFont ToQFont(const TMediaFont& Font);
  // Copies face, size and style of a chosen font into Font; colour and
  // character set stay.
  static void AssignQFont(TMediaFont& Font, const QFont& Chosen);
  // The font's text-metric height (ascent + descent) in pixels: one line
  // of the editing memo.
  static int LineHeight(const TMediaFont& Font);
  // Fonts can be measured and drawn only in a program with a GUI
  // application (not in the command line's info and save).
  static bool FontsAvailable();
};
