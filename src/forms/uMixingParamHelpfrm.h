#pragma once

#include <QDialog>

class QTextEdit;

// "抠图参数帮助": how the two keying parameters work and how to pick them.
class TMixingParamHelpForm : public QDialog {
  Q_OBJECT
 public:
  explicit TMixingParamHelpForm(QWidget* parent = nullptr);

  QTextEdit* reHelp = nullptr;
};
