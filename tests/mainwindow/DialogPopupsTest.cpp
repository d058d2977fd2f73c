#include <gtest/gtest.h>

#include <QAbstractItemView>
#include <QApplication>
#include <QCompleter>
#include <QFileDialog>
#include <QStringListModel>
#include <QTest>

#include "views/components/uDialogPopups.h"

namespace {

QList<QAbstractItemView*> CompleterLists(QDialog& Dialog) {
  QList<QAbstractItemView*> lists;
  for (QCompleter* completer : Dialog.findChildren<QCompleter*>())
    if (completer->popup()) lists << completer->popup();
  return lists;
}

// A reused picture chooser: a completer list left open, or one that opens
// late (the folder still being read), must not stay over the main window
// once the dialog has closed.
TEST(DialogPopups, CompleterListsCloseWithTheDialogAndStayClosed) {
  QFileDialog dialog;
  dialog.setOption(QFileDialog::DontUseNativeDialog);
  TDialogPopups::HideOnClose(&dialog);
  dialog.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&dialog));
  const QList<QAbstractItemView*> lists = CompleterLists(dialog);
  ASSERT_FALSE(lists.isEmpty());
  QCompleter* completer = dialog.findChildren<QCompleter*>().first();

  lists.first()->show();
  static_cast<QDialog&>(dialog).done(QDialog::Accepted);
  QApplication::processEvents();
  EXPECT_FALSE(lists.first()->isVisible()) << "left open";

  // Opened after the dialog went, as the completer does when the folder's
  // entries arrive.
  completer->popup()->show();
  QApplication::processEvents();
  EXPECT_FALSE(completer->popup()->isVisible()) << "opened late";

  // While the dialog is shown the lists work as ever.
  dialog.show();
  completer->popup()->show();
  QApplication::processEvents();
  EXPECT_TRUE(completer->popup()->isVisible());
  dialog.reject();
}

}  // namespace
