#pragma once

#include <QStringList>
#include <functional>

class TSharedControlsWindow;
class TSystem;

// Builds the program's object tree for a main window: the public, entity
// and business layers as headless (TSystemBuild), with the window's parts
// installed where the lower layers leave hooks (message boxes, the load
// warnings, the property panel, the media kinds' faces, the project
// dialogs), then the design layer (TDesignOperation), before the runner
// opens the first programme.
class TWindowSystemBuild {
 public:
  // BeforeRun runs last, once everything exists and before the first
  // programme opens. Throws ELayoutLibraryUnavailable when the layout
  // library cannot be bound.
  static void Build(TSystem& System, TSharedControlsWindow& Window,
                    const QStringList& Arguments = {}, const std::function<void()>& BeforeRun = {});
};
