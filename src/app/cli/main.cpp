/*
 * Entry point of the command-line program. It registers each command in a table and parses the
 * arguments before any Qt application exists. It then either reports the parse outcome, or builds
 * the application the command needs and dispatches on the command name to a handler whose result
 * becomes the exit status.
 */
#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <memory>

#include "business/devices/uDevicesCli.h"
#include "business/project/uProjectCli.h"
#include "business/show/render/uRenderCli.h"
#include "business/show/uRepairCli.h"
#include "business/show/uShowCli.h"
#include "business/webservice/uServiceCli.h"
#include "common/components/uCommandLine.h"
#include "common/consts/uPublicType.h"

int main(int argc, char** argv) {
  TCommandLine commandLine(QStringLiteral("cadmyra-cli"), QString::fromLatin1(csSoftwareVer));
  commandLine.AddCommand(TProjectCli::InfoCommand());
  commandLine.AddCommand(TProjectCli::SaveCommand());
  commandLine.AddCommand(TRenderCli::Command());
  commandLine.AddCommand(TShowCli::RecordCommand());
  commandLine.AddCommand(TRepairCli::Command());
  commandLine.AddCommand(TServiceCli::LoginCommand());
  commandLine.AddCommand(TServiceCli::UploadCommand());
  commandLine.AddCommand(TServiceCli::AdsCommand());
  commandLine.AddCommand(TDevicesCli::Command());

  // Read before any application exists: help and refused lines need none,
  // and the line decides which application the command needs.
  QStringList words;
  // Index 0 is the program name; the rest are decoded with the local 8-bit encoding.
  for (int i = 1; i < argc; ++i) words << QString::fromLocal8Bit(argv[i]);
  const TCommandLine::TParsed line = commandLine.Parse(words);
  // Report prints the outcome, and its value is the exit status.
  if (line.Outcome != TCommandLine::TOutcome::Run) return line.Report(stdout, stderr);

  // A show draws text and pictures, which needs the GUI application; without
  // a display it draws offscreen.
  std::unique_ptr<QCoreApplication> app;
  if (line.Command == QLatin1String("record") || line.Command == QLatin1String("render")) {
    // Offscreen is chosen only when no platform is set and neither an X nor a Wayland display is
    // named. It must be set before the GUI application is built, since that is when the platform
    // is picked.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    // The application lives in app until main returns, so it outlasts the handler that runs below.
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  if (line.Command == QLatin1String("info")) return TProjectCli::Info(line, stdout, stderr);
  if (line.Command == QLatin1String("save")) return TProjectCli::Save(line, stderr);
  if (line.Command == QLatin1String("render"))
    return TRenderCli::Render(TRenderCli::OptionsOf(line), stdout, stderr);
  if (line.Command == QLatin1String("record"))
    return TShowCli::Record(TShowCli::RecordOptionsOf(line), stdout, stderr);
  if (line.Command == QLatin1String("repair")) return TRepairCli::Repair(line, stdout, stderr);
  if (line.Command == QLatin1String("login"))
    return TServiceCli::Login(line, stdin, stdout, stderr);
  if (line.Command == QLatin1String("upload"))
    return TServiceCli::Upload(line, stdin, stdout, stderr);
  if (line.Command == QLatin1String("ads")) return TServiceCli::Ads(line, stdin, stdout, stderr);
  if (line.Command == QLatin1String("devices")) return TDevicesCli::Run(stdout, stderr);
  // A command in the table above without a branch here.
  std::fprintf(stderr, "cadmyra-cli: %s: not available\n", qPrintable(line.Command));
  return 1;
}
