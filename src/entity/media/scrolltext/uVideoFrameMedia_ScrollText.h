#pragma once

#include "entity/media/text/uVideoFrameMedia_Text.h"

// The scrolling text's part of one output frame: the text media's drawing
// with the text at its scrolled place, cut at the media's edges. Left and
// right scrolling keeps its lines unwrapped, however long.
class TVideoFrameMedia_ScrollText : public TVideoFrameMedia_Text {
 public:
  TVideoFrameMedia_ScrollText()
      : TVideoFrameMedia_Text(QStringLiteral("TVideoFrameMedia_ScrollText")) {}

  bool WordWrap = false;

 protected:
  void DrawContentText(QImage& Target, const QRect& Rect, const QRect& Clip) override;
  // The text moves every frame: a cached block would never be reused.
  bool CachesOpaqueBlock() const override { return false; }
};
