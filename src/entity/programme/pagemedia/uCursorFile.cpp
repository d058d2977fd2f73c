/*
 * Checks the icon container's six-byte header and decodes the first picture with Qt's ico reader.
 * The hotspot comes from the first directory entry for cursors and from the picture's centre for
 * icons.
 */
#include "entity/programme/pagemedia/uCursorFile.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>

namespace {

constexpr int kDirectorySize = 6;
constexpr int kEntrySize = 16;
constexpr quint16 kIconType = 1;
constexpr quint16 kCursorType = 2;

// Reads a little-endian 16-bit value; every offset used lies within the 22 bytes whose presence
// FromData checks first.
quint16 word(const QByteArray& Data, int Offset) {
  return qFromLittleEndian<quint16>(Data.constData() + Offset);
}

}  // namespace

TCursorPicture TCursorFile::Load(const QString& Path) {
  QFile file(Path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return FromData(file.readAll());
}

TCursorPicture TCursorFile::FromData(const QByteArray& Data) {
  if (Data.size() < kDirectorySize + kEntrySize) return {};
  const quint16 reserved = word(Data, 0);
  const quint16 type = word(Data, 2);
  const quint16 count = word(Data, 4);
  if (reserved != 0 || (type != kIconType && type != kCursorType) || count == 0) return {};

  // Copied because QBuffer takes a non-const byte array.
  QByteArray bytes = Data;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::ReadOnly);
  QImageReader reader(&buffer, "ico");
  QImage image = reader.read();
  if (image.isNull()) return {};

  TCursorPicture picture;
  picture.Image = image.convertToFormat(QImage::Format_ARGB32_Premultiplied);
  if (type == kCursorType) {
    // The first entry's planes and bit-count fields hold the hotspot.
    const int x = word(Data, kDirectorySize + 4);
    const int y = word(Data, kDirectorySize + 6);
    // On a 32 x 32 picture, a hotspot of (40, 5) is clamped to (31, 5).
    picture.HotSpot =
        QPoint(std::clamp(x, 0, image.width() - 1), std::clamp(y, 0, image.height() - 1));
  } else {
    picture.HotSpot = QPoint(image.width() / 2, image.height() / 2);
  }
  return picture;
}
