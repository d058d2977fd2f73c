#pragma once

#include <QString>
#include <functional>

class QWidget;

// "视频另存为...": copies the recorded video under a name the user chooses,
// replacing a file already there. The copy never destroys the recording:
// a destination that is the recording itself is refused, and the copy is
// written beside the destination and renamed over it only when complete.
class TVideoManagement {
 public:
  enum class TResult { Copied, Cancelled, NoSource, SameFile, CopyFailed };

  static constexpr const char* csSameFileHint = "不能把视频另存为它自己,请选择另一个文件名!";
  static constexpr const char* csCopyFailedHint = "视频另存为失败!";

  // aAskDestination: asks for the destination, preset to the given file
  // name; empty when cancelled.
  explicit TVideoManagement(std::function<QString(const QString&)> aAskDestination)
      : FAskDestination(std::move(aAskDestination)) {}

  TResult SaveAsVideo(const QString& VideoFile);

  // The video save dialog ("视频文件(*.wmv)"; asks before overwriting; the
  // chosen name gets the extension ".wmv").
  static QString AskVideoFileName(QWidget* Parent, const QString& DefaultFileName);
  static QString ForceWmvExtension(const QString& FileName);

 private:
  std::function<QString(const QString&)> FAskDestination;
};
