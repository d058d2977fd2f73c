#pragma once

#include <QDialog>
#include <optional>

class QCheckBox;
class QPushButton;

// The "锁定视图" dialog: whether the shown view is locked, and whether the
// picture pauses while it is.
class TLockPlayForm : public QDialog {
  Q_OBJECT

 public:
  explicit TLockPlayForm(QWidget* parent = nullptr);

  // Shows the dialog modally: nullopt when cancelled, else IsPausePlay.
  static std::optional<bool> Ask(QWidget* parent = nullptr);

  QCheckBox* cbPausePlay = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
  bool IsPausePlay = false;
};
