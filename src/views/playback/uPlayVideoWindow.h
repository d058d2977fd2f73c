#pragma once

#include <QPointer>
#include <QString>

class TPlayVideo_MediaPlayerForm;

// The one "视频播放" window of the program.
class TPlayVideoWindow {
 public:
  // Closes the open window, if any, and opens a new one on Path (MediaType
  // 0 a file, 1 a live stream) at the given video size.
  static void Open(const QString& Path, int MediaType, int Width, int Height);
  // Closes and frees the open window, if any.
  static void Close();

  // The open player window; null when none is open.
  static QPointer<TPlayVideo_MediaPlayerForm> Form;
};
