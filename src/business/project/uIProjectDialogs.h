#pragma once

#include <QString>
#include <QStringList>

// Everything the project manager asks of the user or tells the user. The
// desktop program shows dialogs; the command line and tests answer without
// a window.
class IProjectDialogs {
 public:
  virtual ~IProjectDialogs() = default;

  // The chosen project file; empty when cancelled.
  virtual QString OpenProjectFile() = 0;
  // The chosen file name with the extension ".cyp"; empty when cancelled.
  virtual QString SaveProjectFile(const QString& DefaultFileName) = 0;
  // A plain message box.
  virtual void ShowMessage(const QString& Text) = 0;
  // A failure the user must know of, such as a file that was not written:
  // the window shows it on the status bar and in a message box.
  virtual void ShowError(const QString& Text) { ShowMessage(Text); }
  // The one-button notice titled "提示".
  virtual void OutHint(const QString& Hint) = 0;
  // Hourglass on and off around long work.
  virtual void SetBusy(bool IsBusy) = 0;
};
