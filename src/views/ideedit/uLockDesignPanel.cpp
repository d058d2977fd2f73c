/*
 * Keeps the layout library's view lock and an optional check box in step. Clicking the box calls
 * SetLocked, and SetLocked updates the box with its signals blocked so the change does not loop
 * back.
 */
#include "views/ideedit/uLockDesignPanel.h"

#include <QAbstractButton>
#include <QSignalBlocker>

#include "layoutbinding/uILayOutConDLL.h"

TLockDesignPanel::~TLockDesignPanel() {
  QObject::disconnect(FConnection);
}

void TLockDesignPanel::SetLockCheckBox(QAbstractButton* aCheckBox) {
  QObject::disconnect(FConnection);
  FCheckBox = aCheckBox;
  if (!aCheckBox) return;
  aCheckBox->setCheckable(true);
  {
    // The signals are blocked so that showing the current state does not run SetLocked again.
    const QSignalBlocker blocker(aCheckBox);
    aCheckBox->setChecked(FIsLocked);
  }
  FConnection =
      QObject::connect(aCheckBox, &QAbstractButton::toggled, [this](bool on) { SetLocked(on); });
}

void TLockDesignPanel::SetLocked(bool aLocked) {
  if (FContext.LayOutConDLL) {
    if (aLocked)
      FContext.LayOutConDLL->LockView();
    else
      FContext.LayOutConDLL->UnLockView();
  }
  FIsLocked = aLocked;
  if (FCheckBox && FCheckBox->isChecked() != aLocked) {
    const QSignalBlocker blocker(FCheckBox.data());
    FCheckBox->setChecked(aLocked);
  }
}
