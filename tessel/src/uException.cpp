/*
 * Records each reported text, then passes it to the presenter when one is set, otherwise shows a
 * warning box over the owner window.
 */
#include "uException.h"

#include <QApplication>
#include <QMessageBox>

namespace tessel {

TException::TException(QWidget* aOwnerWindow) : FOwnerWindow(aOwnerWindow) {}

void TException::HandleException(const QString& e) {
  FslException.append(e);
  if (FPresenter) {
    FPresenter(e);
    return;
  }
  QMessageBox::warning(FOwnerWindow, QApplication::applicationDisplayName(), e, QMessageBox::Ok);
}

}  // namespace tessel
