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

void Line(std::FILE* Stream, const QString& Text) {
  std::fprintf(Stream, "%s\n", Text.toUtf8().constData());
}

}  // namespace

bool TRenderCli::ParseArguments(const QStringList& Args, TOptions& Options, QString& Error) {
  for (int i = 0; i < Args.size(); ++i) {
    const QString& arg = Args.at(i);
    if (arg == QLatin1String("--page") || arg == QLatin1String("-o")) {
      if (i + 1 >= Args.size()) {
        Error = QStringLiteral("%1 needs a value").arg(arg);
        return false;
      }
      const QString value = Args.at(++i);
      if (arg == QLatin1String("-o")) {
        Options.Output = value;
        continue;
      }
      bool ok = false;
      Options.Page = value.toInt(&ok);
      if (!ok || Options.Page < 1) {
        Error = QStringLiteral("--page needs a page number from 1, not '%1'").arg(value);
        return false;
      }
    } else if (arg.startsWith(QLatin1Char('-'))) {
      Error = QStringLiteral("unknown option '%1'").arg(arg);
      return false;
    } else if (Options.ProjectFile.isEmpty()) {
      Options.ProjectFile = arg;
    } else {
      Error = QStringLiteral("more than one project file given");
      return false;
    }
  }
  if (Options.ProjectFile.isEmpty())
    Error = QStringLiteral("no project file given");
  else if (Options.Output.isEmpty())
    Error = QStringLiteral("no output file given (-o FRAME.png)");
  return Error.isEmpty();
}

int TRenderCli::Render(const TOptions& Options, std::FILE* Out, std::FILE* Err) {
  auto programme = std::make_unique<TConsoleProgramme>();
  const TLoadResult result = programme->Projects.LoadProject.LoadProject(Options.ProjectFile);
  if (result.FileMissing || result.Damaged || result.NewerVersion) {
    Line(Err, QStringLiteral("cadmyra-cli: %1: the project cannot be opened")
                  .arg(QDir::toNativeSeparators(Options.ProjectFile)));
    return 1;
  }
  TScenePageManager& pages = programme->Pages;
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
  settings.VideoClientRect = TRect{0, 0, settings.VideoWidth, settings.VideoHeight};
  TFrameLayout::ComputeFixedViewSize(settings, settings.VideoClientRect, TAdvertLayout{});
  TLockedBitmap videoDC;
  page.FDesignedObjectList->MediaLayer->DrawMedias.SetVideoDC(&videoDC, settings.VideoDCWidth,
                                                              settings.VideoDCHeight);

  TVideoFrameMediaRegistry frameRegistry;
  RegisterVideoFrameMediaClasses(frameRegistry);
  const QImage frame = TFrameComposer::ComposePage(page, frameRegistry);
  page.FDesignedObjectList->MediaLayer->DrawMedias.SetVideoDC(nullptr, 0, 0);
  if (frame.isNull()) {
    Line(Err, QStringLiteral("cadmyra-cli: the page has an empty frame surface"));
    return 1;
  }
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
