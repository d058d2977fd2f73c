/*
 * Implements the render command: its option spec, the mapping of a parsed line to options, and the
 * run itself. Render loads the project into a window-less programme and checks the page number. It
 * then sizes a local frame surface from the settings, attaches it to the page's media layer,
 * composes one frame, detaches the surface and writes the frame as PNG. Each failure is reported
 * as one line on Err, with exit code 1.
 */
#include "business/show/render/uRenderCli.h"

#include <QDir>
#include <QImageWriter>
#include <memory>

#include "business/project/uConsoleProgramme.h"
#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "business/show/render/uFrameComposer.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "common/params/uFrameLayout.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uMediaLayer.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/media/uRegisterVideoFrameMediaClasses.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"
#include "platform/paths/uAppPaths.h"

namespace {

// Writes Text as UTF-8 followed by a newline; every message of the command goes through it.
void Line(std::FILE* Stream, const QString& Text) {
  std::fprintf(Stream, "%s\n", Text.toUtf8().constData());
}

const QString kProjectFile = QStringLiteral("FILE.cyp");
const QString kPage = QStringLiteral("--page");
const QString kOutput = QStringLiteral("-o");

}  // namespace

TCommandLine::TCommand TRenderCli::Command() {
  using O = TCommandLine::TOption;
  return {
      QStringLiteral("render"),
      QStringLiteral("write one composed frame of a page as PNG"),
      {TCommandLine::TArgument::Required(kProjectFile, QStringLiteral("the project"))},
      {O::Int(kPage, QStringLiteral("N"), QStringLiteral("the page, counted from 1 (default 1)"))
           .AtLeast(1),
       O::Path(kOutput, QStringLiteral("FRAME.png"), QStringLiteral("the picture to write"))
           .Required()}};
}

TRenderCli::TOptions TRenderCli::OptionsOf(const TCommandLine::TParsed& Line) {
  TOptions options;
  options.ProjectFile = Line.Value(kProjectFile);
  // Line.Int falls back to the default of 1 when --page is absent.
  options.Page = Line.Int(kPage, options.Page);
  options.Output = Line.Value(kOutput);
  return options;
}

int TRenderCli::Render(const TOptions& Options, std::FILE* Out, std::FILE* Err) {
  auto programme = std::make_unique<TConsoleProgramme>();
  const TLoadResult result = programme->Projects.LoadProject.LoadProject(Options.ProjectFile);
  // A refused load, a damaged file or a project from a newer version each stop the command before
  // any page is touched.
  if (result.IsRefused() || result.Damaged || result.NewerVersion) {
    Line(Err, QStringLiteral("cadmyra-cli: %1: the project cannot be opened")
                  .arg(QDir::toNativeSeparators(Options.ProjectFile)));
    return 1;
  }
  TScenePageManager& pages = programme->Pages;
  // The option's AtLeast(1) keeps Page at 1 or more, so only the upper bound is checked here. Item
  // takes the 0-based index, so page 3 is Item(2).
  if (Options.Page > pages.ScenePageList().Count()) {
    Line(Err, QStringLiteral("cadmyra-cli: the programme has no page %1 (it has %2)")
                  .arg(Options.Page)
                  .arg(pages.ScenePageList().Count()));
    return 1;
  }
  TScenePage& page = pages.ScenePageList().Item(Options.Page - 1);

  // The frame surface as a show sizes it: the design area, rounded to
  // multiples of 4, with the (here empty) advertising strip below.
  TSystemParameter& settings = programme->Settings;
  // The client rectangle is set to the full design size before the layout computes VideoDCWidth
  // and VideoDCHeight from it.
  settings.VideoClientRect = TRect{0, 0, settings.VideoWidth, settings.VideoHeight};
  TFrameLayout::ComputeFixedViewSize(settings, settings.VideoClientRect, TAdvertLayout{});
  TLockedBitmap videoDC;
  page.FDesignedObjectList->MediaLayer->DrawMedias.SetVideoDC(&videoDC, settings.VideoDCWidth,
                                                              settings.VideoDCHeight);

  TVideoFrameMediaRegistry frameRegistry;
  RegisterVideoFrameMediaClasses(frameRegistry);
  const QImage frame = TFrameComposer::ComposePage(page, frameRegistry);
  // The surface is detached right after composing, before the local surface goes out of scope at
  // the end of Render.
  page.FDesignedObjectList->MediaLayer->DrawMedias.SetVideoDC(nullptr, 0, 0);
  if (frame.isNull()) {
    Line(Err, QStringLiteral("cadmyra-cli: the page has an empty frame surface"));
    return 1;
  }
  // The format is given as png, so the output file's extension does not choose it.
  QImageWriter writer(Options.Output, "png");
  if (!writer.write(frame)) {
    Line(Err, QStringLiteral("cadmyra-cli: %1: %2")
                  .arg(QDir::toNativeSeparators(Options.Output), writer.errorString()));
    return 1;
  }
  Line(Out, QStringLiteral("%1: page %2, %3 x %4")
                .arg(QDir::toNativeSeparators(Options.Output))
                .arg(Options.Page)
                .arg(frame.width())
                .arg(frame.height()));
  return 0;
}
