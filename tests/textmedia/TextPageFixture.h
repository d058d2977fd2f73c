#pragma once

// A page on a design panel (or without one) with text media built through
// their own faces, and frames composed as a show composes them.

#include <QImage>
#include <QRect>

#include "entity/media/text/uDesignedMedia_Text_Basic.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "views/media/text/uMediaFace_Text.h"
#include "views/media/text/uTSText.h"
#include "visualmedia/PagePictureFixture.h"

namespace texttest {

inline const QRgb kGreen = qRgb(0, 255, 0);
inline const QRgb kRed = qRgb(255, 0, 0);
inline const QRgb kWhite = qRgb(255, 255, 255);
constexpr std::int32_t kGreenBgr = 0x00FF00;
constexpr std::int32_t kRedBgr = 0x0000FF;
constexpr std::int32_t kWhiteBgr = 0xFFFFFF;

class TTextPage : public visualtest::TPicturePage {
 public:
  explicit TTextPage(bool OnDesignPanel = false) : TPicturePage(OnDesignPanel) {
    SetBoardColor(kGreenBgr);
    if (Container) Container->show();
  }

  // A text as a project would hold it: white glyphs in the left part only
  // (the rest of the rectangle holds no glyph), 20-pixel characters.
  TMediaObject_Text& AddText(const QRect& Rect, bool Transparent, int BlendVal,
                             const QString& Text = QStringLiteral("字字")) {
    TDesignedObject& item = Page().FDesignedObjectList->AddMedia("TMediaObject_Text");
    auto& text = static_cast<TMediaObject_Text&>(*item.MediaObject);
    text.Text = Text;
    text.Left = Rect.left();
    text.Top = Rect.top();
    text.Width = Rect.width();
    text.Height = Rect.height();
    text.Memo.Font.Height = -20;
    text.Memo.Font.Color = kWhiteBgr;
    text.BackGroundColor = kRedBgr;
    text.IsTransparent = Transparent;
    text.BlendVal = BlendVal;
    text.CreateDesignedMedia(0, false, false, true);
    text.RefreshMedia();
    return text;
  }

  static TDesignedMedia_Text_Basic& Face(TMediaObject_Text& Text) {
    return static_cast<TDesignedMedia_Text_Basic&>(*Text.DesignedMedia);
  }

  // The text's controls on the design panel.
  static TMediaFace_Text& Controls(TMediaObject_Text& Text) {
    return dynamic_cast<TMediaFace_Text&>(*Face(Text).Face());
  }

  QImage Grab() { return Container->grab().toImage().convertToFormat(QImage::Format_RGB32); }
};

}  // namespace texttest
