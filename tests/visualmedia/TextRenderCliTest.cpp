/*
 * Saves a project with a green whiteboard, a two-stripe picture and three text media with
 * different transparency and blend values. It composes a frame from that project in process, then
 * renders the saved file with TRenderCli::Render, and requires the written PNG to equal the
 * composed frame pixel for pixel. Spot checks then confirm that text was drawn: a navy background
 * and enough yellow glyph pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cstdio>

#include "business/show/render/uFrameComposer.h"
#include "business/show/render/uRenderCli.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "common/params/uFrameLayout.h"
#include "entity/designed/uMediaLayer.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "entity/media/uRegisterVideoFrameMediaClasses.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "project/ProjectFixture.h"

namespace {

// Adds a text media with yellow 24-height glyphs on navy at Rect, with the given transparency and
// blend, and returns it for further edits.
TMediaObject_Text& AddText(TProjectFixture& P, const QString& Text, const QRect& Rect,
                           bool Transparent, int BlendVal) {
  TDesignedObject& item = P.Current().FDesignedObjectList->AddMedia("TMediaObject_Text");
  auto& text = static_cast<TMediaObject_Text&>(*item.MediaObject);
  text.Text = Text;
  text.Left = Rect.left();
  text.Top = Rect.top();
  text.Width = Rect.width();
  text.Height = Rect.height();
  text.Memo.Font.Height = -24;
  // Colours are stored low byte red, high byte blue, so this is red and green full with no blue.
  text.Memo.Font.Color = 0x00FFFF;  // yellow
  // Blue 0x80 only, which the pixel check later reads as qRgb(0, 0, 128).
  text.BackGroundColor = 0x800000;  // navy
  text.IsTransparent = Transparent;
  text.BlendVal = BlendVal;
  text.CreateDesignedMedia(0, false, false, true);
  // Refreshed after every field is set; callers that change fields later must refresh again.
  text.RefreshMedia();
  return text;
}

QImage ComposeInProcess(TProjectFixture& P) {
  TSystemParameter& settings = *P.Settings;
  // The client area is the whole video, and the empty advert layout leaves no strip.
  settings.VideoClientRect = TRect{0, 0, settings.VideoWidth, settings.VideoHeight};
  TFrameLayout::ComputeFixedViewSize(settings, settings.VideoClientRect, TAdvertLayout{});
  TLockedBitmap videoDC;
  auto& drawMedias = P.Current().FDesignedObjectList->MediaLayer->DrawMedias;
  // DrawMedias draws into this local bitmap while the page is composed.
  drawMedias.SetVideoDC(&videoDC, settings.VideoDCWidth, settings.VideoDCHeight);
  TVideoFrameMediaRegistry registry;
  RegisterVideoFrameMediaClasses(registry);
  const QImage frame = TFrameComposer::ComposePage(P.Current(), registry);
  // Detached before videoDC goes out of scope, so DrawMedias keeps no pointer to it.
  drawMedias.SetVideoDC(nullptr, 0, 0);
  return frame;
}

TEST(RenderCli, TextsOfASavedProjectRenderAsInProcess) {
  TProjectFixture p(TKinds::Real);
  auto& board = static_cast<TMediaObject_WhiteBoard&>(*p.Current().MediaObject_WhiteBoard);
  board.BackGroundColor = 0x00FF00;
  board.RefreshMedia();
  QImage stripes(120, 80, QImage::Format_RGB32);
  stripes.fill(Qt::red);
  // Red top 40 rows, blue bottom 40 rows.
  QPainter(&stripes).fillRect(0, 40, 120, 40, Qt::blue);
  const QString picture = p.File("stripes.png");
  ASSERT_TRUE(stripes.save(picture, "PNG"));
  TDesignedObject& item = p.Current().FDesignedObjectList->AddMedia("TMediaObject_PIC");
  auto& pic = static_cast<TMediaObject_PIC&>(*item.MediaObject);
  pic.PICPath = picture;
  pic.Left = 150;
  pic.Top = 100;
  pic.Width = 120;
  pic.Height = 80;
  pic.CreateDesignedMedia(0, false, false, true);

  TMediaObject_Text& opaque = AddText(p, QStringLiteral("录播文字 Text\r\n第二行"),
                                      QRect(20, 20, 220, 10), false, 0);  // refitted below
  opaque.FrameBorderStyle = 1;
  opaque.FrameBorderWidth = 2;
  // The 2-pixel border only takes effect after this second refresh.
  opaque.RefreshMedia();
  AddText(p, QStringLiteral("透明混合的文字"), QRect(140, 110, 200, 30), true, 3);
  AddText(p, QStringLiteral("背景半透明"), QRect(20, 150, 200, 30), false, 6);
  const QString project = p.File("texts.cyp");
  ASSERT_TRUE(p.SaveAs(project));

  // Composed after the save, so both frames come from the same state.
  const QImage expected = ComposeInProcess(p);
  ASSERT_FALSE(expected.isNull());
  TRenderCli::TOptions options;
  options.ProjectFile = project;
  options.Output = p.File("texts.png");
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  // Stdout and stderr go to temporary files, and 0 means the render succeeded.
  ASSERT_EQ(TRenderCli::Render(options, out, err), 0);
  std::fclose(out);
  std::fclose(err);
  // Converted to RGB32 before comparing, as the loaded PNG may come in another format.
  const QImage written = QImage(options.Output).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_EQ(written, expected);
  // The texts are there: navy background away from the glyphs, yellow glyphs.
  const QRgb navy = qRgb(0, 0, 128);
  // (222, 27) is inside the 2-pixel border, near the right end of the 220-wide box and away from
  // the left-aligned glyphs.
  EXPECT_EQ(written.pixel(20 + 2 + 200, 20 + 2 + 5), navy);
  int yellow = 0;
  // Scans 24 rows, one font height, from inside the border across 100 columns, and expects over 30
  // yellow pixels.
  for (int y = 22; y < 22 + 24; ++y)
    for (int x = 22; x < 122; ++x) yellow += written.pixel(x, y) == qRgb(255, 255, 0);
  EXPECT_GT(yellow, 30);
}

}  // namespace
