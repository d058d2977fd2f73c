#pragma once

#include <QMetaObject>
#include <QPointer>

#include "views/ideedit/uEditMediaContext.h"

class QAbstractButton;

// "锁定面板": while locked the layout library neither drags nor resizes.
// The main window's check box, once attached, always shows the library's
// lock: clicking it locks or unlocks, and Lock/UnLock set it.
class TLockDesignPanel {
 public:
  explicit TLockDesignPanel(const TEditMediaContext& aContext) : FContext(aContext) {}
  ~TLockDesignPanel();
  TLockDesignPanel(const TLockDesignPanel&) = delete;
  TLockDesignPanel& operator=(const TLockDesignPanel&) = delete;

  void SetLockCheckBox(QAbstractButton* aCheckBox);

  void Lock() { SetLocked(true); }
  void UnLock() { SetLocked(false); }
  bool IsLocked() const { return FIsLocked; }

 private:
  void SetLocked(bool aLocked);

  const TEditMediaContext& FContext;
  QPointer<QAbstractButton> FCheckBox;
  QMetaObject::Connection FConnection;
  bool FIsLocked = false;
};
