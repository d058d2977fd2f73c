#include "views/components/uDialogPopups.h"

#include <QAbstractItemView>
#include <QCompleter>
#include <QDialog>
#include <QEvent>
#include <QMetaObject>

namespace {

// Watches the completers' lists of one dialog (its child, freed with it).
class TPopupWatcher : public QObject {
 public:
  explicit TPopupWatcher(QDialog* Dialog) : QObject(Dialog), FDialog(Dialog) {
    for (QAbstractItemView* list : Lists()) list->installEventFilter(this);
    QObject::connect(Dialog, &QDialog::finished, this, [this] {
      for (QAbstractItemView* list : Lists()) list->hide();
    });
  }

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override {
    // A list that opens for a dialog no longer shown closes again at once.
    if (Event->type() == QEvent::Show && !FDialog->isVisible())
      if (auto* list = qobject_cast<QWidget*>(Watched))
        QMetaObject::invokeMethod(list, &QWidget::hide, Qt::QueuedConnection);
    return false;
  }

 private:
  QList<QAbstractItemView*> Lists() const {
    QList<QAbstractItemView*> lists;
    for (QCompleter* completer : FDialog->findChildren<QCompleter*>())
      if (QAbstractItemView* list = completer->popup()) lists << list;
    return lists;
  }

  QDialog* const FDialog;
};

}  // namespace

void TDialogPopups::HideOnClose(QDialog* Dialog) {
  if (Dialog) new TPopupWatcher(Dialog);  // owned by Dialog
}
