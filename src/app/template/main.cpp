// Makes the demonstration programme "我的视频" for the build; see
// TMyVideoTemplate.

#include <QCoreApplication>
#include <QTextStream>

#include "business/project/uMyVideoTemplate.h"

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() != 2) {
    QTextStream(stderr) << "usage: cadmyra-template FOLDER\n";
    return 2;
  }
  const QString error = TMyVideoTemplate::Write(args[1]);
  if (!error.isEmpty()) {
    QTextStream(stderr) << "cadmyra-template: " << error << '\n';
    return 1;
  }
  return 0;
}
