/*
 * Draws a fixed 65 x 16 mark: a filled ground, a one-pixel border in the edge colour, and seven 5
 * x 7 glyphs from the bitmap font, centred, in white ink.
 */
#include "common/components/drawing/uVideoLogo.h"

#include <array>

namespace {

constexpr int kGlyphWidth = 5;
constexpr int kGlyphHeight = 7;
constexpr int kScale = 1;
constexpr int kGap = 2;

using TGlyph = std::array<const char*, kGlyphHeight>;

// C A D M Y R A
constexpr std::array<TGlyph, 7> kLetters{{
    {".###.", "#...#", "#....", "#....", "#....", "#...#", ".###."},
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
    {"####.", "#...#", "#...#", "#...#", "#...#", "#...#", "####."},
    {"#...#", "##.##", "#.#.#", "#.#.#", "#...#", "#...#", "#...#"},
    {"#...#", "#...#", ".#.#.", "..#..", "..#..", "..#..", "..#.."},
    {"####.", "#...#", "#...#", "####.", "#.#..", "#..#.", "#...#"},
    {".###.", "#...#", "#...#", "#####", "#...#", "#...#", "#...#"},
}};

constexpr QRgb kGround = 0xff1f4e8c;
constexpr QRgb kEdge = 0xff8fb3e0;
constexpr QRgb kInk = 0xffffffff;

}  // namespace

QImage TVideoLogo::Picture() {
  QImage logo(csWidth, csHeight, QImage::Format_RGB32);
  logo.fill(kGround);
  for (int x = 0; x < csWidth; ++x) {
    logo.setPixel(x, 0, kEdge);
    logo.setPixel(x, csHeight - 1, kEdge);
  }
  for (int y = 0; y < csHeight; ++y) {
    logo.setPixel(0, y, kEdge);
    logo.setPixel(csWidth - 1, y, kEdge);
  }
  // The width counts a gap after each glyph and then removes the one after the last: 7 × (5 + 2) −
  // 2 = 47, so left = (65 − 47) / 2 = 9 and top = (16 − 7) / 2 = 4, which keeps the glyphs clear
  // of the border.
  const int textWidth =
      static_cast<int>(kLetters.size()) * (kGlyphWidth + kGap) * kScale - kGap * kScale;
  const int left = (csWidth - textWidth) / 2;
  const int top = (csHeight - kGlyphHeight * kScale) / 2;
  for (std::size_t i = 0; i < kLetters.size(); ++i) {
    const int x0 = left + static_cast<int>(i) * (kGlyphWidth + kGap) * kScale;
    // Each '#' becomes a kScale x kScale block; with kScale at 1 that block is a single pixel.
    for (int row = 0; row < kGlyphHeight; ++row)
      for (int col = 0; col < kGlyphWidth; ++col)
        if (kLetters[i][row][col] == '#')
          for (int dy = 0; dy < kScale; ++dy)
            for (int dx = 0; dx < kScale; ++dx)
              logo.setPixel(x0 + col * kScale + dx, top + row * kScale + dy, kInk);
  }
  return logo;
}
