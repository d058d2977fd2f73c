/*
 * Draws a text media into an output frame and lays text out for the design panel in the same way.
 * The two DrawText overloads share one wrap setting and one break normalisation with LineCount, so
 * the line count it gives matches what DrawText paints with wrapping on. Render picks one of two
 * paths. An opaque, unblended text on an RGB32 frame is drawn once into FBlock and copied into
 * every frame; FBlock is redrawn only when one of its recorded inputs changes. Any other text is
 * painted straight into the frame, and when BlendVal is set it is mixed with a copy of what lay
 * beneath, taken before painting.
 */
#include "entity/media/text/uVideoFrameMedia_Text.h"

#include <QPainter>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>

#include "common/components/drawing/uBlendPicEx.h"
#include "common/components/drawing/uColorRef.h"

namespace {

// Text is aligned top-left. WrapAtWordBoundaryOrAnywhere breaks at word boundaries and breaks
// inside a word only when that word cannot fit the width. LineCount uses the default (wrapping),
// so its count matches wrapped drawing only.
QTextOption TextOption(bool WordWrap = true) {
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(WordWrap ? QTextOption::WrapAtWordBoundaryOrAnywhere : QTextOption::NoWrap);
  return option;
}

// Projects keep line breaks as CR LF; a lone CR breaks a line too.
QString WithPlainBreaks(const QString& Text) {
  QString text = Text;
  // CR LF must be replaced before a lone CR. Otherwise "\r\n" would become two breaks. Example:
  // "a\r\nb\rc" gives "a\nb\nc", which is three lines.
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

void TVideoFrameMedia_Text::DrawText(QPainter& Painter, const QRect& Rect, const QString& Text,
                                     const QFont& Font, std::int32_t FontColor, bool WordWrap) {
  // Returns before save(), so an empty call leaves the painter exactly as it was.
  if (Text.isEmpty() || Rect.isEmpty()) return;
  // save and restore give the caller back its own font, pen, brush and clip. This matters because
  // the design panel draws with its own painter.
  Painter.save();
  Painter.setFont(Font);
  Painter.setPen(TColorRef::ToQColor(FontColor));
  Painter.setBrush(Qt::NoBrush);
  // IntersectClip narrows any clip the caller already set, so the text is cut at Rect and also
  // within the caller's clip.
  Painter.setClipRect(Rect, Qt::IntersectClip);
  Painter.drawText(QRectF(Rect), WithPlainBreaks(Text), TextOption(WordWrap));
  Painter.restore();
}

void TVideoFrameMedia_Text::DrawText(QImage& Target, const QRect& Rect, const QString& Text,
                                     const QFont& Font, std::int32_t FontColor, bool WordWrap) {
  if (Target.isNull() || Text.isEmpty() || Rect.isEmpty()) return;
  // The painter ends at the end of this scope, which finishes the drawing before the caller reads
  // Target.
  QPainter painter(&Target);
  DrawText(painter, Rect, Text, Font, FontColor, WordWrap);
}

void TVideoFrameMedia_Text::DrawContentText(QImage& Target, const QRect& Rect, const QRect&) {
  // The base class ignores the clip rectangle and draws at Rect with word wrap on.
  DrawText(Target, Rect, Text, Font, FontColor);
}

int TVideoFrameMedia_Text::LineCount(const QString& Text, const QFont& Font, int Width) {
  // An empty text, or a width of zero or less, counts as one line without any layout.
  if (Text.isEmpty() || Width <= 0) return 1;
  // QPainter::drawText lays a multi-line text out as one layout with line
  // separators; count the lines the same way.
  QString text = WithPlainBreaks(Text);
  text.replace(QLatin1Char('\n'), QChar::LineSeparator);
  QTextLayout layout(text, Font);
  layout.setTextOption(TextOption());
  layout.beginLayout();
  int lines = 0;
  // Each createLine takes as much of the remaining text as fits Width pixels. The loop ends when
  // createLine returns an invalid line because no text is left.
  for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
    line.setLineWidth(Width);
    ++lines;
  }
  layout.endLayout();
  return std::max(lines, 1);
}

bool TVideoFrameMedia_Text::RenderOpaqueBlock(QImage& VideoDCBMP) {
  // Text reaching out of the media's rectangle is drawn there too, which
  // a block of the rectangle's size cannot hold.
  const QRect block(QPoint(0, 0), MediaRect.size());
  // An empty TextRect still passes, since DrawText draws nothing for it. A false return sends
  // Render down the general path.
  if (!block.contains(TextRect) && !TextRect.isEmpty()) return false;
  // These are all the inputs that shape the block. MediaRect's position is not among them: the
  // block is drawn at origin 0,0 and placed only when it is copied.
  const bool same = FBlock.size() == block.size() && FBlockText == Text && FBlockFont == Font &&
                    FBlockTextRect == TextRect && FBlockFontColor == FontColor &&
                    FBlockColor == Color;
  if (!same) {
    // RGB32 matches the only frame format Render sends here, so the Source copy below needs no
    // format conversion.
    FBlock = QImage(block.size(), QImage::Format_RGB32);
    FBlock.fill(TColorRef::ToQColor(Color));
    DrawText(FBlock, TextRect, Text, Font, FontColor);
    FBlockText = Text;
    FBlockFont = Font;
    FBlockTextRect = TextRect;
    FBlockFontColor = FontColor;
    FBlockColor = Color;
  }
  // Only the part inside the frame is copied. The source rectangle is that part shifted into block
  // coordinates. Example: MediaRect (-10,0,100x50) gives an area of (0,0,90x50) and a source of
  // (10,0,90x50).
  const QRect area = MediaRect.intersected(VideoDCBMP.rect());
  if (!area.isEmpty()) {
    QPainter painter(&VideoDCBMP);
    // Source copies the block's pixels as they are; the block is fully opaque, so there is nothing
    // to blend.
    painter.setCompositionMode(QPainter::CompositionMode_Source);
    painter.drawImage(area.topLeft(), FBlock, area.translated(-MediaRect.topLeft()));
  }
  return true;
}

void TVideoFrameMedia_Text::Render(QImage& VideoDCBMP) {
  if (VideoDCBMP.isNull() || MediaRect.isEmpty()) return;
  // Any condition that fails, including a text that spills out of its block, falls through to the
  // general path below.
  if (!Transparent && BlendVal == 0 && VideoDCBMP.format() == QImage::Format_RGB32 &&
      CachesOpaqueBlock() && RenderOpaqueBlock(VideoDCBMP)) {
    RenderBorder(VideoDCBMP);
    return;
  }
  const QRect area = MediaRect.intersected(VideoDCBMP.rect());
  // TextRect is relative to the media, so it is shifted into frame coordinates.
  const QRect textRect = TextRect.translated(MediaRect.topLeft());

  // What lies beneath is copied before the fill or the text can cover it.
  if (BlendVal != 0 || Transparent) BGBmp = VideoDCBMP.copy(MediaRect);
  if (!Transparent && !area.isEmpty()) {
    QPainter painter(&VideoDCBMP);
    painter.fillRect(area, TColorRef::ToQColor(Color));
  }
  // An opaque blended text gets no text here. Its text is drawn after blending so that it stays
  // unmixed.
  if (Transparent || BlendVal == 0) DrawContentText(VideoDCBMP, textRect, MediaRect);

  if (BlendVal != 0 && !BGBmp.isNull()) {
    TextBmp = VideoDCBMP.copy(MediaRect);
    // If BlendPic returns false, nothing is drawn over the frame, which keeps the fill and text
    // painted above.
    if (TBlendPicEx::BlendPic(TextBmp, BGBmp, MeadiaBMP, BlendVal)) {
      // MeadiaBMP is media-local, so the untranslated TextRect is used here.
      if (!Transparent) DrawContentText(MeadiaBMP, TextRect, MeadiaBMP.rect());
      QPainter painter(&VideoDCBMP);
      if (!MediaRgn.isEmpty()) painter.setClipRegion(MediaRgn);
      painter.drawImage(MediaRect.topLeft(), MeadiaBMP);
    }
    TextBmp = QImage();
    // Both copies are released so that they hold no memory between frames.
    BGBmp = QImage();
  }
  // The border comes last on both paths, so it always lies over the text.
  RenderBorder(VideoDCBMP);
}
