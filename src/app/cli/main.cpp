#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

#include "common/consts/uPublicType.h"

namespace {

const char* const kUsage =
    "Usage: cadmyra-cli COMMAND [ARGS]\n"
    "\n"
    "Commands:\n"
    "  --help       show this text\n"
    "  --version    print the software version\n";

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
  std::fprintf(stderr, "cadmyra-cli: unknown command '%s' (try --help)\n", qPrintable(command));
  return 2;
}
