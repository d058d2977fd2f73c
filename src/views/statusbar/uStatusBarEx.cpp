#include "uStatusBarEx.h"

#include <QLabel>

TStatusBarEx::TStatusBarEx(int panelCount, QWidget* parent) : QStatusBar(parent) {
  setSizeGripEnabled(false);
  for (int i = 0; i < panelCount; ++i) {
    auto* label = new QLabel(this);
    label->setTextFormat(Qt::PlainText);
    label->setFrameShape(QFrame::Panel);
    label->setFrameShadow(QFrame::Sunken);
    label->setObjectName(QStringLiteral("StatusPanel%1").arg(i));
    // A long text is cut at the panel's edge (and can be read whole in the
    // tip); it never widens the window past the screen.
    label->setMinimumWidth(1);
    // The last panel takes the remaining width.
    addPermanentWidget(label, i == panelCount - 1 ? 1 : 0);
    FPanels.push_back(label);
  }
}

QString TStatusBarEx::PanelText(int index) const {
  if (index < 0 || index >= FPanels.size()) return {};
  return FPanels[index]->text();
}

void TStatusBarEx::SetPanelText(int index, const QString& text) {
  if (index < 0 || index >= FPanels.size()) return;
  FPanels[index]->setText(text);
  FPanels[index]->setToolTip(text);
}

int TStatusBarEx::PanelWidth(int index) const {
  if (index < 0 || index >= FPanels.size()) return 0;
  return FPanels[index]->width();
}

void TStatusBarEx::SetPanelWidth(int index, int width) {
  if (index < 0 || index >= FPanels.size()) return;
  FPanels[index]->setFixedWidth(qMax(0, width));
}
