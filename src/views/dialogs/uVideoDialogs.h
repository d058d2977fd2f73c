#pragma once

#include <QString>
#include <QStringList>

class QWidget;

// The two ways a video list gets entries: the open dialog for video files
// (several at once; pictures too, which the list shows as stills) and the
// window "网络视频播放" for a network address.
class TVideoDialogs {
 public:
  // The dialog's filters: "视频文件", "图像文件" and "所有视频文件".
  static QStringList VideoNameFilters();
  // The chosen existing files in the dialog's order; empty when cancelled.
  // Folder: where it opens (empty: where it last took files from), and
  // afterwards the folder of the files taken.
  static QStringList OpenVideoFiles(QWidget* Parent, QString& Folder);
  // The typed address, trimmed; empty when cancelled.
  static QString GetVideoUrl(QWidget* Parent);
};
