/*
 * Lays a frameless line edit beside a "…" button with no margins; the edit takes the stretch and,
 * as focus proxy, the focus, while the button never takes focus.
 */
#include "views/property/uPropertyButtonEdit.h"

#include <QHBoxLayout>
#include <QLineEdit>
#include <QToolButton>

TPropertyButtonEdit::TPropertyButtonEdit(QWidget* parent)
    : QWidget(parent), FEdit(new QLineEdit(this)), FButton(new QToolButton(this)) {
  auto* layout = new QHBoxLayout(this);
  layout->setContentsMargins(0, 0, 0, 0);
  layout->setSpacing(0);
  FEdit->setFrame(false);
  FButton->setText(QStringLiteral("…"));
  FButton->setFocusPolicy(Qt::NoFocus);
  layout->addWidget(FEdit, 1);
  layout->addWidget(FButton);
  setFocusProxy(FEdit);
}
