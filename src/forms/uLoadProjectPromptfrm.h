#pragma once

#include <QDialog>
#include <QStringList>

class QListWidget;
class QPushButton;

// The warnings found while a project loaded, one per line, and "确定".
class TLoadProjectPromptForm : public QDialog {
  Q_OBJECT
 public:
  explicit TLoadProjectPromptForm(QWidget* parent = nullptr);

  void SetPrompts(const QStringList& Prompts);
  // Shows the warnings of a load, one line each, until the user closes it.
  static void ShowPrompts(const QStringList& Prompts);
  QListWidget* lbPrompt() const { return FList; }
  QPushButton* btnOk() const { return FOk; }

 private:
  QListWidget* FList;
  QPushButton* FOk;
};
