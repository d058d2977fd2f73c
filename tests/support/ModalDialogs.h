#pragma once

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

class QWidget;

// Answers the modal dialogs that the code under test opens: each time a modal
// dialog appears, Handler looks at it (and may click one of its buttons);
// a dialog still open afterwards is closed. Records every dialog's title and
// texts. Active from construction to destruction.
class TModalDialogWatcher {
 public:
  explicit TModalDialogWatcher(std::function<void(QWidget*)> handler = {});
  ~TModalDialogWatcher();
  TModalDialogWatcher(const TModalDialogWatcher&) = delete;
  TModalDialogWatcher& operator=(const TModalDialogWatcher&) = delete;

  int Count() const { return FTitles.size(); }
  QStringList Titles() const { return FTitles; }

 private:
  struct TImpl;
  std::unique_ptr<TImpl> FImpl;
  QStringList FTitles;
  std::function<void(QWidget*)> FHandler;
};

// Clicks the visible push button with this caption inside w; false if none.
bool ClickButton(QWidget* w, const QString& caption);
