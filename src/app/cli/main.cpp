#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "business/project/uProjectCli.h"
#include "common/consts/uPublicType.h"

namespace {

const char* const kUsage =
    "Usage: cadmyra-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  --help                 show this text\n"
    "  --version              print the software version\n"
    "  info FILE.cyp          print the programme as JSON\n"
    "  save IN.cyp OUT.cyp    load a project and write it again\n";

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments().mid(1);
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
  std::fprintf(stderr, "cadmyra-cli: unknown command '%s' (try --help)\n", qPrintable(command));
  return 2;
}
