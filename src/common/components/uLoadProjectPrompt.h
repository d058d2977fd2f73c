#pragma once

#include <QStringList>
#include <functional>

// Collects what went wrong while a project loaded (a camera media on a
// computer without a camera, and whatever else the media report) and shows
// it once, in one window, after the load.
class TLoadProjectPrompt {
 public:
  static constexpr const char* csNoCameraPrompt = "电脑没有安装摄像头，摄像头媒体不能显示!";

  // Cleared by a camera media that finds no camera while a project loads.
  bool IfInstallCamera = true;
  QStringList PromptList;
  QStringList FinalPromptList;

  // Before a project is read.
  void Init();
  // A warning found while the project is read; each text is listed once.
  void AddPrompt(const QString& Prompt);
  // After it has been read: the camera warning (once, however many camera
  // media) and the collected prompts, shown when there are any.
  void Execute();

  // Shows the warnings; unset: the modal warning window.
  std::function<void(const QStringList&)> ShowPrompts;
};
