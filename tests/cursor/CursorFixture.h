#pragma once

// Icon files made in the test, and a programme whose cursor list reads them.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QtEndian>
#include <memory>
#include <optional>

#include "entity/programme/uScenePageManager.h"
#include "model/TestMediaKinds.h"

namespace cursortest {

inline void put16(QByteArray& Out, quint16 Value) {
  char bytes[2];
  qToLittleEndian(Value, bytes);
  Out.append(bytes, 2);
}
inline void put32(QByteArray& Out, quint32 Value) {
  char bytes[4];
  qToLittleEndian(Value, bytes);
  Out.append(bytes, 4);
}

// An icon container with one 32-bit picture (DIB with its AND mask); with a
// hotspot, the cursor variant (type 2) that stores it.
inline QByteArray MakeIco(const QImage& Picture, std::optional<QPoint> HotSpot = std::nullopt) {
  const QImage image = Picture.convertToFormat(QImage::Format_ARGB32);
  const int w = image.width(), h = image.height();
  QByteArray dib;
  put32(dib, 40);
  put32(dib, w);
  put32(dib, 2 * h);
  put16(dib, 1);
  put16(dib, 32);
  for (int i = 0; i < 6; ++i) put32(dib, 0);
  for (int y = h - 1; y >= 0; --y)
    for (int x = 0; x < w; ++x) put32(dib, image.pixel(x, y));
  const int maskRow = ((w + 31) / 32) * 4;
  for (int y = h - 1; y >= 0; --y) {
    QByteArray row(maskRow, '\0');
    for (int x = 0; x < w; ++x)
      if (qAlpha(image.pixel(x, y)) < 128) row[x / 8] = char(row[x / 8] | (0x80 >> (x % 8)));
    dib += row;
  }
  QByteArray ico;
  put16(ico, 0);
  put16(ico, HotSpot ? 2 : 1);
  put16(ico, 1);
  ico.append(char(w));
  ico.append(char(h));
  ico.append('\0');
  ico.append('\0');
  put16(ico, HotSpot ? HotSpot->x() : 1);
  put16(ico, HotSpot ? HotSpot->y() : 32);
  put32(ico, dib.size());
  put32(ico, 6 + 16);
  return ico + dib;
}

// A small opaque red cursor whose hotspot pixel is green.
inline QImage MarkedPicture(QSize Size, QPoint HotSpot) {
  QImage image(Size, QImage::Format_ARGB32);
  image.fill(QColor(255, 0, 0));
  image.setPixel(HotSpot, qRgb(0, 255, 0));
  return image;
}

inline void WriteFile(const QString& Path, const QByteArray& Data) {
  QFile file(Path);
  if (file.open(QIODevice::WriteOnly)) file.write(Data);
}

// A cursor folder in a temporary directory and a blank programme over it.
class TCursorProgramme {
 public:
  TCursorProgramme() { RegisterTestMediaKinds(Registry); }

  QString Folder() const { return Dir.path() + QStringLiteral("/Pic/Cursor/"); }
  void AddCursor(int Number, const QByteArray& Data) {
    QDir().mkpath(Folder());
    WriteFile(Folder() + QStringLiteral("Cursor%1.ico").arg(Number), Data);
  }
  void Build() {
    Pages = std::make_unique<TScenePageManager>(&Registry, Folder());
    Pages->InitPage();
  }
  TPageMedia_CursorList& List() { return *Pages->PageMedia_CursorList; }
  TPageMedia_Cursor& Cursor() { return Pages->CurrentDesignedPage->PageMedia->FPageMedia_Cursor; }

  QTemporaryDir Dir;
  TMediaObjectRegistry Registry;
  std::unique_ptr<TScenePageManager> Pages;
};

}  // namespace cursortest
