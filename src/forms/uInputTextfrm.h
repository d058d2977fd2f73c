#pragma once

#include <QDialog>

class QPlainTextEdit;

// "文字输入框": asks for one (possibly multi-line) text.
class TInputTextForm : public QDialog {
  Q_OBJECT
 public:
  explicit TInputTextForm(QWidget* parent = nullptr);

  void SetText(const QString& text);
  QString Text() const;
  QPlainTextEdit* Editor() const { return FEdit; }

 private:
  QPlainTextEdit* FEdit;
};
