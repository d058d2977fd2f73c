#pragma once

#include <QDialog>

// "关于": the program's version and maker.
class TAboutForm : public QDialog {
  Q_OBJECT
 public:
  explicit TAboutForm(QWidget* parent = nullptr);
};
