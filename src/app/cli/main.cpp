#include <QCoreApplication>
#include <QGuiApplication>
#include <QStringList>
#include <cstdio>
#include <cstring>
#include <memory>

#include "business/project/uProjectCli.h"
#include "business/show/render/uRenderCli.h"
#include "business/show/uShowCli.h"
#include "common/consts/uPublicType.h"

namespace {

const char* const kUsage =
    "Usage: cadmyra-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  --help                 show this text\n"
    "  --version              print the software version\n"
    "  info FILE.cyp          print the programme as JSON\n"
    "  save IN.cyp OUT.cyp    load a project and write it again\n"
    "  render FILE.cyp [--page N] -o FRAME.png\n"
    "                         write one composed frame of a page as PNG\n"
    "  record [FILE.cyp] [--page N] --seconds S [-o OUT.wmv] [--publish PORT]\n"
    "         [--max-users N] [--no-audio]\n"
    "                         show a page for S seconds and record it (a blank\n"
    "                         programme without FILE)\n";

}  // namespace

int main(int argc, char** argv) {
  // A show draws text and pictures, which needs the GUI application; without
  // a display it draws offscreen.
  std::unique_ptr<QCoreApplication> app;
  if (argc > 1 && (std::strcmp(argv[1], "record") == 0 || std::strcmp(argv[1], "render") == 0)) {
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM") && !qEnvironmentVariableIsSet("DISPLAY") &&
        !qEnvironmentVariableIsSet("WAYLAND_DISPLAY"))
      qputenv("QT_QPA_PLATFORM", "offscreen");
    app = std::make_unique<QGuiApplication>(argc, argv);
  } else {
    app = std::make_unique<QCoreApplication>(argc, argv);
  }
  const QStringList args = app->arguments().mid(1);
  if (args.isEmpty()) {
    std::fputs(kUsage, stderr);
    return 2;
  }
  const QString& command = args.first();
  if (command == "--help" || command == "-h" || command == "help") {
    std::fputs(kUsage, stdout);
    return 0;
  }
  if (command == "--version" || command == "version") {
    std::printf("%s\n", csSoftwareVer);
    return 0;
  }
  if (command == "info") {
    if (args.size() != 2) {
      std::fputs("cadmyra-cli: usage: info FILE.cyp\n", stderr);
      return 2;
    }
    return TProjectCli::Info(args.at(1), stdout, stderr);
  }
  if (command == "save") {
    if (args.size() != 3) {
      std::fputs("cadmyra-cli: usage: save IN.cyp OUT.cyp\n", stderr);
      return 2;
    }
    return TProjectCli::Save(args.at(1), args.at(2), stderr);
  }
  if (command == "render") {
    TRenderCli::TOptions options;
    QString error;
    if (!TRenderCli::ParseArguments(args.mid(1), options, error)) {
      std::fprintf(stderr, "cadmyra-cli: render: %s\n", qPrintable(error));
      return 2;
    }
    return TRenderCli::Render(options, stdout, stderr);
  }
  if (command == "record") {
    TShowCli::TRecordOptions options;
    QString error;
    if (!TShowCli::ParseRecordArguments(args.mid(1), options, error)) {
      std::fprintf(stderr, "cadmyra-cli: record: %s\n", qPrintable(error));
      return 2;
    }
    return TShowCli::Record(options, stdout, stderr);
  }
  std::fprintf(stderr, "cadmyra-cli: unknown command '%s' (try --help)\n", qPrintable(command));
  return 2;
}
