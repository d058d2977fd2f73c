/*
 * Focuses a row's line editor as a click would and types into it, posting nothing.
 */
#include "PropertyPanelFixture.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>

void PropertyPanelFixture::TypeInto(TPropertyGridRow* Row, const QString& Text) {
  ASSERT_NE(Row, nullptr);
  ASSERT_NE(Row->Editor(), nullptr);
  Grid->scrollToItem(Row->Item());
  if (Row->Item()->parent()) Row->Item()->parent()->setExpanded(true);
  auto* edit = Row->Editor()->findChild<QLineEdit*>();
  if (!edit) edit = qobject_cast<QLineEdit*>(Row->Editor());
  ASSERT_NE(edit, nullptr);
  edit->setFocus(Qt::MouseFocusReason);
  // Delivers the focus event so the grid marks the row as editing before the assertion.
  QApplication::processEvents();
  ASSERT_TRUE(Row->IsEditing());
  edit->selectAll();
  QTest::keyClicks(edit, Text);
}
