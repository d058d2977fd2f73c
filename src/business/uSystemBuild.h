#pragma once

#include <QStringList>
#include <functional>
#include <memory>

class IProjectDialogs;
class ISharedControlsSource;
class TSystem;

// What the program's object tree is built with.
struct TSystemBuildOptions {
  // The window that owns the shared controls; nullptr headless (the
  // command line, tests of the system without a window).
  ISharedControlsSource* MainWindow = nullptr;
  QStringList Arguments;
  // The project manager's questions and notices; standard error when unset.
  std::function<std::unique_ptr<IProjectDialogs>()> MakeProjectDialogs;
  // Runs once the layers exist and before the runner opens the first
  // programme (the window's parts that follow the programme attach there).
  std::function<void()> BeforeRun;
};

// Builds the public, entity and business layers into System, in that order,
// and runs the start-up runner. Sys must already point at System, because
// the later layers read the earlier ones through it.
class TSystemBuild {
 public:
  static void Build(TSystem& System, const TSystemBuildOptions& Options);
};
