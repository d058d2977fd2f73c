#pragma once

#include <QWidget>

class QLineEdit;
class QToolButton;

// A text box with an ellipsis button at its right: the editor of button
// rows (file paths, texts, the font and list rows).
class TPropertyButtonEdit : public QWidget {
  Q_OBJECT
 public:
  explicit TPropertyButtonEdit(QWidget* parent = nullptr);

  QLineEdit* Edit() const { return FEdit; }
  QToolButton* Button() const { return FButton; }

 private:
  QLineEdit* FEdit;
  QToolButton* FButton;
};
