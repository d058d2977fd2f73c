// Makes the demonstration programme "我的视频" for the build (see
// TMyVideoTemplate), and with --camera-background FILE the backdrop a
// keyed camera picture stands on until the user chooses a picture.

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QRadialGradient>
#include <QTextStream>

#include "business/project/uMyVideoTemplate.h"

namespace {

// A quiet studio backdrop: a blue wall lit from the middle over a darker
// floor, so that a keyed speaker stands out on it.
bool WriteCameraBackground(const QString& File) {
  QImage picture(640, 480, QImage::Format_RGB888);
  QPainter painter(&picture);
  QLinearGradient wall(0, 0, 0, 360);
  wall.setColorAt(0, QColor(18, 42, 92));
  wall.setColorAt(1, QColor(52, 96, 160));
  painter.fillRect(0, 0, 640, 360, wall);
  QRadialGradient light(320, 200, 300);
  light.setColorAt(0, QColor(255, 255, 255, 70));
  light.setColorAt(1, QColor(255, 255, 255, 0));
  painter.fillRect(0, 0, 640, 360, light);
  QLinearGradient floor(0, 360, 0, 480);
  floor.setColorAt(0, QColor(60, 60, 70));
  floor.setColorAt(1, QColor(25, 25, 30));
  painter.fillRect(0, 360, 640, 120, floor);
  painter.end();
  QDir().mkpath(QFileInfo(File).absolutePath());
  return picture.save(File, "BMP");
}

}  // namespace

int main(int argc, char* argv[]) {
  QCoreApplication app(argc, argv);
  const QStringList args = app.arguments();
  if (args.size() == 3 && args[1] == QLatin1String("--camera-background")) {
    if (WriteCameraBackground(args[2])) return 0;
    QTextStream(stderr) << "cadmyra-template: cannot write " << args[2] << '\n';
    return 1;
  }
  if (args.size() != 2) {
    QTextStream(stderr) << "usage: cadmyra-template FOLDER | --camera-background FILE\n";
    return 2;
  }
  const QString error = TMyVideoTemplate::Write(args[1]);
  if (!error.isEmpty()) {
    QTextStream(stderr) << "cadmyra-template: " << error << '\n';
    return 1;
  }
  return 0;
}
