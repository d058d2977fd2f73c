/*
 * Saves a project with a green whiteboard and two bordered pictures, the upper one keyed and
 * blended. It renders that project through TRenderCli to a PNG and requires the file to equal the
 * in-process composition pixel for pixel. A table of command lines checks the options parsed or
 * the exact usage error. Render must return 1 for a missing project, a pipe, an absent page or an
 * unwritable target.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

#include "business/show/render/uFrameComposer.h"
#include "business/show/render/uRenderCli.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "common/params/uFrameLayout.h"
#include "entity/designed/uMediaLayer.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/uRegisterVideoFrameMediaClasses.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "project/ProjectFixture.h"

namespace {

// A two-colour picture with a keyed corner, over a picture of its own, on a
// coloured whiteboard: every compose path of the frame is exercised.
QString MakePicture(const QString& Path, QColor Left, QColor Right) {
  QImage image(64, 48, QImage::Format_RGB32);
  image.fill(Left);
  // The QPainter is a temporary, so it finishes painting at the end of this statement, before
  // save.
  QPainter(&image).fillRect(32, 0, 32, 48, Right);
  image.save(Path, "PNG");
  return Path;
}

TMediaObject_PIC& AddPicture(TProjectFixture& P, const QString& Path, const QRect& Rect) {
  TDesignedObject& item = P.Current().FDesignedObjectList->AddMedia("TMediaObject_PIC");
  auto& pic = static_cast<TMediaObject_PIC&>(*item.MediaObject);
  pic.PICPath = Path;
  pic.Left = Rect.left();
  pic.Top = Rect.top();
  pic.Width = Rect.width();
  pic.Height = Rect.height();
  // Every picture gets border style 1 with width 5.
  pic.FrameBorderStyle = 1;
  pic.FrameBorderWidth = 5;
  pic.CreateDesignedMedia(0, false, false, true);
  return pic;
}

QImage ComposeInProcess(TProjectFixture& P) {
  TSystemParameter& settings = *P.Settings;
  // The client rect and fixed view size are computed first because the video DC size below is read
  // from the settings they fill.
  settings.VideoClientRect = TRect{0, 0, settings.VideoWidth, settings.VideoHeight};
  TFrameLayout::ComputeFixedViewSize(settings, settings.VideoClientRect, TAdvertLayout{});
  TLockedBitmap videoDC;
  auto& drawMedias = P.Current().FDesignedObjectList->MediaLayer->DrawMedias;
  // The media layer draws through this DC during ComposePage.
  drawMedias.SetVideoDC(&videoDC, settings.VideoDCWidth, settings.VideoDCHeight);
  TVideoFrameMediaRegistry registry;
  RegisterVideoFrameMediaClasses(registry);
  const QImage frame = TFrameComposer::ComposePage(P.Current(), registry);
  // Detached before videoDC goes out of scope, so the layer keeps no pointer to it.
  drawMedias.SetVideoDC(nullptr, 0, 0);
  return frame;
}

TEST(RenderCli, FrameOfASavedProjectMatchesTheInProcessComposition) {
  TProjectFixture p(TKinds::Real);
  auto& board = static_cast<TMediaObject_WhiteBoard&>(*p.Current().MediaObject_WhiteBoard);
  board.BackGroundColor = 0x00FF00;
  board.RefreshMedia();
  AddPicture(p, MakePicture(p.File("a.png"), Qt::red, Qt::blue), QRect(20, 30, 200, 150));
  TMediaObject_PIC& top =
      AddPicture(p, MakePicture(p.File("b.png"), Qt::white, Qt::yellow), QRect(120, 90, 100, 80));
  // Key and blend are both set on the upper picture, so one frame runs both compose paths.
  top.IsTransparent = true;
  top.BlendVal = 3;
  top.RefreshMedia();
  const QString project = p.File("frame.cyp");
  ASSERT_TRUE(p.SaveAs(project));

  const QImage expected = ComposeInProcess(p);
  ASSERT_FALSE(expected.isNull());
  TRenderCli::TOptions options;
  options.ProjectFile = project;
  options.Output = p.File("frame.png");
  // The temporary files only collect the command's output and error text.
  std::FILE* out = std::tmpfile();
  std::FILE* err = std::tmpfile();
  ASSERT_EQ(TRenderCli::Render(options, out, err), 0);
  std::fclose(out);
  std::fclose(err);
  // Converted to RGB32 so that operator== compares it in the same format as the composed frame.
  const QImage written = QImage(options.Output).convertToFormat(QImage::Format_RGB32);
  ASSERT_EQ(written.size(), expected.size());
  EXPECT_EQ(written, expected);
  // (10, 10) lies outside both pictures, so it shows the whiteboard.
  EXPECT_EQ(written.pixel(10, 10), qRgb(0, 255, 0));
  // (40, 100) lies in the red left half of the lower picture and outside the upper one.
  EXPECT_EQ(written.pixel(40, 100), qRgb(255, 0, 0));
}

TEST(RenderCli, ArgumentsAndUnusableInputAreRefused) {
  // The program name given here becomes the "cadmyra-cli render: " prefix of every usage error.
  TCommandLine commandLine(QStringLiteral("cadmyra-cli"), QStringLiteral("0"));
  commandLine.AddCommand(TRenderCli::Command());
  const struct {
    QStringList args;
    const char* error;  // nullptr: the line is usable
    TRenderCli::TOptions options;
  } cases[] = {
      {{"p.cyp", "-o", "f.png"}, nullptr, {"p.cyp", 1, "f.png"}},
      {{"p.cyp", "--page", "2", "-o", "f.png"}, nullptr, {"p.cyp", 2, "f.png"}},
      {{"p.cyp"}, "-o FRAME.png is required", {}},
      {{"-o", "f.png"}, "FILE.cyp is required", {}},
      {{"p.cyp", "--page", "0", "-o", "f.png"},
       "--page needs a whole number from 1, got \"0\"",
       {}},
      {{"p.cyp", "--page"}, "--page needs a whole number from 1", {}},
      {{"p.cyp", "q.cyp", "-o", "f.png"}, "unexpected argument \"q.cyp\"", {}},
      {{"p.cyp", "--frames", "-o", "f.png"}, "unknown option \"--frames\"", {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.args.join(' ').toStdString());
    // "render" is prepended to select the command registered above.
    const TCommandLine::TParsed line = commandLine.Parse(QStringList{"render"} + c.args);
    if (!c.error) {
      ASSERT_EQ(line.Outcome, TCommandLine::TOutcome::Run) << line.Text.toStdString();
      const TRenderCli::TOptions options = TRenderCli::OptionsOf(line);
      EXPECT_EQ(options.ProjectFile.toStdString(), c.options.ProjectFile.toStdString());
      EXPECT_EQ(options.Page, c.options.Page);
      EXPECT_EQ(options.Output.toStdString(), c.options.Output.toStdString());
      continue;
    }
    EXPECT_EQ(line.Outcome, TCommandLine::TOutcome::UsageError) << line.Text.toStdString();
    EXPECT_EQ(line.Text.toStdString(), std::string("cadmyra-cli render: ") + c.error + '\n');
  }

  TProjectFixture p(TKinds::Real);
  const QString project = p.File("one.cyp");
  ASSERT_TRUE(p.SaveAs(project));
  std::FILE* null = std::tmpfile();
  // A project path that does not exist makes Render return 1.
  TRenderCli::TOptions missing{p.File("nothere.cyp"), 1, p.File("x.png")};
  EXPECT_EQ(TRenderCli::Render(missing, null, null), 1);
  // A pipe is no project: refused, not drawn as a blank page.
  ASSERT_EQ(::mkfifo(QFile::encodeName(p.File("pipe.cyp")).constData(), 0600), 0);
  TRenderCli::TOptions pipe{p.File("pipe.cyp"), 1, p.File("x.png")};
  EXPECT_EQ(TRenderCli::Render(pipe, null, null), 1);
  // A refused pipe writes no output file.
  EXPECT_FALSE(QFile::exists(p.File("x.png")));
  // The saved project is expected to have no page 2, so this request is refused.
  TRenderCli::TOptions noPage{project, 2, p.File("x.png")};
  EXPECT_EQ(TRenderCli::Render(noPage, null, null), 1);
  // The output folder does not exist, so writing the frame fails and Render returns 1.
  TRenderCli::TOptions badTarget{project, 1, p.File("no/such/folder/x.png")};
  EXPECT_EQ(TRenderCli::Render(badTarget, null, null), 1);
  std::fclose(null);
}

}  // namespace
