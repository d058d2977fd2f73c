#pragma once

#include <QStatusBar>
#include <QVector>

class QLabel;

// The main window's status bar: a fixed number of text panels, panel 0 on the
// left. Texts are always shown as plain text (service messages can contain
// markup that must not be interpreted).
class TStatusBarEx : public QStatusBar {
  Q_OBJECT
 public:
  explicit TStatusBarEx(int panelCount, QWidget* parent = nullptr);

  int PanelCount() const { return FPanels.size(); }
  QString PanelText(int index) const;
  void SetPanelText(int index, const QString& text);
  int PanelWidth(int index) const;
  void SetPanelWidth(int index, int width);

 private:
  QVector<QLabel*> FPanels;
};
