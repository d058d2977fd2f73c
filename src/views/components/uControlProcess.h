#pragma once

class QWidget;

class TControlProcess {
 public:
  // The top-level window of this application under the screen point, or null.
  static QWidget* GetFormAtPoint(int x, int Y);
  // Whether that window is the main window.
  static bool IfClickMainform(int x, int Y);
};
