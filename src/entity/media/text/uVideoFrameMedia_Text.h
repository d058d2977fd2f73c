#pragma once

#include <QFont>
#include <QImage>
#include <QRect>
#include <QString>
#include <cstdint>

#include "entity/designed/uVideoFrameMedia.h"

class QPainter;

// The text media's part of one output frame: the text with its font and
// colours, drawn straight into the frame by a render thread. Also the
// snapshot of the page-flip text and the date-time media.
class TVideoFrameMedia_Text : public TVideoFrameMedia {
 public:
  TVideoFrameMedia_Text() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia_Text")) {}

  // An opaque text fills MediaRect with Color and draws the text on it; a
  // transparent one draws only the text. BlendVal b then mixes b/10 of what
  // lay beneath back in: for an opaque text only into the background (the
  // text stays solid), for a transparent one into the text itself.
  void Render(QImage& VideoDCBMP) override;

  // Draws Text as the text controls do: left-aligned, wrapped at word
  // boundaries and inside words that do not fit a line. The design panel
  // draws with the same call, so both show the same lines.
  // Without WordWrap the lines stay as written, however long.
  static void DrawText(QPainter& Painter, const QRect& Rect, const QString& Text, const QFont& Font,
                       std::int32_t FontColor, bool WordWrap = true);
  static void DrawText(QImage& Target, const QRect& Rect, const QString& Text, const QFont& Font,
                       std::int32_t FontColor, bool WordWrap = true);
  // How many lines DrawText gives Text in a rectangle Width pixels wide (at
  // least 1: an empty text still has its line).
  static int LineCount(const QString& Text, const QFont& Font, int Width);

  QString Text;
  QRect TextRect;  // the text control's client rectangle, origin 0,0
  QFont Font;
  std::int32_t FontColor = 0;  // 0x00BBGGRR
  std::int32_t Color = 0;      // background, 0x00BBGGRR
  bool Transparent = false;

 protected:
  TVideoFrameMedia_Text(QString aMediaFrameClassName)
      : TVideoFrameMedia(std::move(aMediaFrameClassName)) {}
  // Draws the text at Rect (Target's coordinates); Clip is the media's
  // rectangle there. A text block lets text reaching out of the media be
  // drawn there too, as the text controls do.
  virtual void DrawContentText(QImage& Target, const QRect& Rect, const QRect& Clip);
  // Whether an opaque text may be served from the cached block.
  virtual bool CachesOpaqueBlock() const { return true; }

 private:
  // An opaque text's block owes nothing to what lies beneath it, so it is
  // drawn once and copied into every frame while it stays the same: laying
  // the text out again for every frame was most of a text's cost.
  bool RenderOpaqueBlock(QImage& VideoDCBMP);

  QImage BGBmp;
  QImage TextBmp;
  QImage FBlock;  // MediaRect's size, Color with the text drawn on it
  QString FBlockText;
  QFont FBlockFont;
  QRect FBlockTextRect;
  std::int32_t FBlockFontColor = 0;
  std::int32_t FBlockColor = 0;
};
