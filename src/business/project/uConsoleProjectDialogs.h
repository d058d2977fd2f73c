#pragma once

#include <QStringList>

#include "business/project/uIProjectDialogs.h"

// The project manager's dialogs without a window (the command line, a
// program started without its main window): nothing is asked, so opening
// and saving under a new name are cancelled; messages go to standard error,
// one line each, and are kept for the caller.
class TConsoleProjectDialogs : public IProjectDialogs {
 public:
  explicit TConsoleProjectDialogs(bool aPrintMessages = true) : FPrint(aPrintMessages) {}

  QString OpenProjectFile() override { return {}; }
  QString SaveProjectFile(const QString&) override { return {}; }
  void ShowMessage(const QString& Text) override;
  void OutHint(const QString& Hint) override { ShowMessage(Hint); }
  void SetBusy(bool) override {}

  QStringList Messages;

 private:
  bool FPrint;
};
