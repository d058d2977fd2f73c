/*
 * Polls every 5 ms for the application's active modal widget. A new one has its title recorded and
 * goes to the handler, then is rejected or closed if it is still visible. Last remembers that
 * widget so each dialog is handled once. ClickButton clicks the first visible push button with the
 * caption among w's descendants.
 */
#include "ModalDialogs.h"

#include <QApplication>
#include <QDialog>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

struct TModalDialogWatcher::TImpl {
  QTimer Timer;
  QPointer<QWidget> Last;
};

TModalDialogWatcher::TModalDialogWatcher(std::function<void(QWidget*)> handler)
    : FImpl(std::make_unique<TImpl>()), FHandler(std::move(handler)) {
  FImpl->Timer.setInterval(5);
  QObject::connect(&FImpl->Timer, &QTimer::timeout, [this] {
    QWidget* modal = QApplication::activeModalWidget();
    if (!modal || modal == FImpl->Last) return;
    FImpl->Last = modal;
    FTitles << modal->windowTitle();
    if (FHandler) FHandler(modal);
    if (modal->isVisible()) {
      if (auto* dialog = qobject_cast<QDialog*>(modal))
        dialog->reject();
      else
        modal->close();
    }
  });
  FImpl->Timer.start();
}

TModalDialogWatcher::~TModalDialogWatcher() = default;

bool ClickButton(QWidget* w, const QString& caption) {
  for (QPushButton* b : w->findChildren<QPushButton*>()) {
    if (b->isVisible() && b->text() == caption) {
      b->click();
      return true;
    }
  }
  return false;
}
