#include "uCloseSystem.h"

#include <QMetaObject>

#include "common/uPublic.h"
#include "common/uSystem.h"

void TCloseSystem::CloseSystem_RepeatLogin() {
  if (!Sys || !Sys->FPublicObject) return;
  QObject* mainForm = Sys->FPublicObject->FPubParameter->_IPubConList->MainFormObject();
  if (!mainForm) return;
  // Delivered by name to whatever main window exists when the call arrives;
  // QMetaObject drops the call if the window is destroyed first.
  QMetaObject::invokeMethod(mainForm, "CloseSystem", Qt::QueuedConnection);
}
