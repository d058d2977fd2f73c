#pragma once

#include <QSize>
#include <QString>

class TScenePageManager;

// The demonstration programme "我的视频" that "打开[我的视频]" opens: a few
// pages of pictures, texts and whiteboard pictures. It is made by the build
// through the project writer (never kept as hand-edited bytes), together with
// the pictures it shows, so that it always matches the format the program
// writes.
class TMyVideoTemplate {
 public:
  // Writes "我的视频.cyp" and its pictures (under "pic/") into Folder,
  // creating it; each file is replaced whole or left as it was. Returns an
  // empty string, or what went wrong.
  static QString Write(const QString& Folder);
  // The programme alone, into Pages (which holds one blank page), naming
  // its pictures under Folder, laid out for a design panel of Panel.
  static void Build(TScenePageManager& Pages, const QString& Folder, QSize Panel);

  // The pictures the programme shows, relative to its folder.
  static QStringList PictureFiles();
};
