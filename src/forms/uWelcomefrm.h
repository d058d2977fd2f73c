#pragma once

#include <QDialog>

class QCheckBox;
class QPushButton;

// Shown at start unless the user asked not to see it again.
class TWelcomeForm : public QDialog {
  Q_OBJECT
 public:
  explicit TWelcomeForm(QWidget* parent = nullptr);

  QPushButton* btnOpenMyVideo() const { return FOpenMyVideo; }
  QPushButton* btnEnter() const { return FEnter; }
  QCheckBox* chkNoShow() const { return FNoShow; }

 private:
  QPushButton* FOpenMyVideo;
  QPushButton* FEnter;
  QCheckBox* FNoShow;
};
