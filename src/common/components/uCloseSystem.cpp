#include "uCloseSystem.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include "common/uPublic.h"
#include "common/uSystem.h"

void TCloseSystem::CloseSystem_RepeatLogin() {
  if (!Sys || !Sys->FPublicObject) return;
  QWidget* mainForm = Sys->FPublicObject->FPubParameter->_IPubConList->GetMainForm();
  if (!mainForm) return;
  // Delivered by name to whatever main window exists when the call arrives;
  // QMetaObject drops the call if the window is destroyed first.
  QMetaObject::invokeMethod(mainForm, "CloseSystem", Qt::QueuedConnection);
}
