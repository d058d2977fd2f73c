#include "common/components/uMainFormMessage.h"

#include <QMetaObject>

#include "common/uPublic.h"
#include "common/uSystem.h"

bool TMainFormMessage::Post(int Message, int WParam) {
  if (!Sys || !Sys->FPublicObject) return false;
  QObject* mainForm = Sys->FPublicObject->FPubParameter->_IPubConList->MainFormObject();
  if (!mainForm) return false;
  // By name, so the common layer needs no window header; QMetaObject drops
  // the call if the window is destroyed before it runs.
  switch (Message) {
    case csClearPage:
      return QMetaObject::invokeMethod(mainForm, "ClearProgramme", Qt::QueuedConnection);
    case csDeletePage:
      return QMetaObject::invokeMethod(mainForm, "DeletePage", Qt::QueuedConnection,
                                       Q_ARG(int, WParam));
    case csPauseVideo:
      return QMetaObject::invokeMethod(mainForm, "PauseVideo", Qt::QueuedConnection);
    case csRestoreVideo:
      return QMetaObject::invokeMethod(mainForm, "RestoreVideo", Qt::QueuedConnection);
    case csRepeatLogin:
      return QMetaObject::invokeMethod(mainForm, "CloseSystem", Qt::QueuedConnection);
    default:
      return false;
  }
}
