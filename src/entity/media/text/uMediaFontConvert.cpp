#include "entity/media/text/uMediaFontConvert.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QStringList>
#include <algorithm>
#include <cmath>

#include "common/components/drawing/uFontSubstitutes.h"
#include "entity/media/text/uMediaFont.h"

namespace {

// The height a font has when the stored one is 0 (the system default).
constexpr int kDefaultPixelSize = 16;
// No text control draws characters taller than this.
constexpr int kMaxPixelSize = 2048;

}  // namespace

QFont TMediaFontConvert::ToQFont(const TMediaFont& Font) {
  // Whichever program draws the text (the desktop, the command line, a
  // test), the Chinese face names must land on the same installed faces.
  if (FontsAvailable() && QFont::substitutes(QStringLiteral("黑体")).isEmpty())
    InstallChineseFontSubstitutes();
  QFont font(Font.Name);
  font.setBold(Font.Style & TMediaFont::fsBold);
  font.setItalic(Font.Style & TMediaFont::fsItalic);
  font.setUnderline(Font.Style & TMediaFont::fsUnderline);
  font.setStrikeOut(Font.Style & TMediaFont::fsStrikeOut);
  font.setStyleStrategy(QFont::PreferAntialias);
  int pixels = kDefaultPixelSize;
  if (Font.Height < 0) {
    pixels = -Font.Height;
  } else if (Font.Height > 0 && FontsAvailable()) {
    // A cell height: find the character height whose cell is that tall.
    const int cell = std::min(Font.Height, kMaxPixelSize);
    font.setPixelSize(cell);
    const int measured = QFontMetrics(font).height();
    pixels = measured > 0 ? int(std::lround(double(cell) * cell / measured)) : cell;
  }
  font.setPixelSize(std::clamp(pixels, 1, kMaxPixelSize));
  return font;
}

void TMediaFontConvert::AssignQFont(TMediaFont& Font, const QFont& Chosen) {
  Font.Name = Chosen.family();
  int pixels = Chosen.pixelSize();
  if (pixels <= 0) pixels = int(std::lround(Chosen.pointSizeF() * 96.0 / 72.0));
  Font.Height = -std::clamp(pixels, 1, kMaxPixelSize);
  std::int32_t style = 0;
  if (Chosen.bold()) style |= TMediaFont::fsBold;
  if (Chosen.italic()) style |= TMediaFont::fsItalic;
  if (Chosen.underline()) style |= TMediaFont::fsUnderline;
  if (Chosen.strikeOut()) style |= TMediaFont::fsStrikeOut;
  Font.Style = style;
}

bool TMediaFontConvert::FontsAvailable() {
  return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

int TMediaFontConvert::LineHeight(const TMediaFont& Font) {
  return QFontMetrics(ToQFont(Font)).height();
}
