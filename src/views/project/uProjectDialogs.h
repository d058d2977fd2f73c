#pragma once

#include "business/project/uIProjectDialogs.h"

class QWidget;

// The desktop program's project dialogs: file dialogs filtered to project
// files, the message box and the "提示" notice; failures also go to the
// status bar.
class TProjectDialogs : public IProjectDialogs {
 public:
  // Parent: the main window, or nullptr.
  explicit TProjectDialogs(QWidget* aParent) : FParent(aParent) {}

  QString OpenProjectFile() override;
  QString SaveProjectFile(const QString& DefaultFileName) override;
  void ShowMessage(const QString& Text) override;
  void ShowError(const QString& Text) override;
  void OutHint(const QString& Hint) override;
  void SetBusy(bool IsBusy) override;

 private:
  static constexpr int csErrorOnStatusBarMs = 10000;
  QWidget* FParent;
  int FBusyDepth = 0;
};
