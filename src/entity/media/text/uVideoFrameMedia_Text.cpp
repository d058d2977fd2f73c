#include "entity/media/text/uVideoFrameMedia_Text.h"

#include <QPainter>
#include <QTextOption>

#include "common/components/drawing/uBlendPicEx.h"
#include "common/components/drawing/uColorRef.h"

void TVideoFrameMedia_Text::DrawText(QImage& Target, const QRect& Rect, const QString& Text,
                                     const QFont& Font, std::int32_t FontColor) {
  if (Target.isNull() || Text.isEmpty() || Rect.isEmpty()) return;
  QPainter painter(&Target);
  painter.setFont(Font);
  painter.setPen(TColorRef::ToQColor(FontColor));
  painter.setClipRect(Rect);
  QTextOption option(Qt::AlignLeft | Qt::AlignTop);
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  QString text = Text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  painter.drawText(QRectF(Rect), text, option);
}

void TVideoFrameMedia_Text::Render(QImage& VideoDCBMP) {
  if (VideoDCBMP.isNull() || MediaRect.isEmpty()) return;
  const QRect area = MediaRect.intersected(VideoDCBMP.rect());
  const QRect textRect = TextRect.translated(MediaRect.topLeft());

  if (BlendVal != 0 || Transparent) BGBmp = VideoDCBMP.copy(MediaRect);
  if (!Transparent && !area.isEmpty()) {
    QPainter painter(&VideoDCBMP);
    painter.fillRect(area, TColorRef::ToQColor(Color));
  }
  if (Transparent || BlendVal == 0) DrawText(VideoDCBMP, textRect, Text, Font, FontColor);

  if (BlendVal != 0 && !BGBmp.isNull()) {
    TextBmp = VideoDCBMP.copy(MediaRect);
    if (TextBmp.size() == BGBmp.size()) {
      MeadiaBMP = TBlendPicEx::Blend(TextBmp, BGBmp, BlendVal);
      if (!Transparent) DrawText(MeadiaBMP, TextRect, Text, Font, FontColor);
      QPainter painter(&VideoDCBMP);
      if (!MediaRgn.isEmpty()) painter.setClipRegion(MediaRgn);
      painter.drawImage(MediaRect.topLeft(), MeadiaBMP);
    }
    TextBmp = QImage();
    BGBmp = QImage();
  }
  RenderBorder(VideoDCBMP);
}
