/*
 * Maps a screen point to the top-level window under it and compares that window with the main form
 * held in the global system object's public parameters.
 */
#include "uControlProcess.h"

#include <QApplication>
#include <QPoint>
#include <QWidget>

#include "common/params/uIPubConList.h"
#include "common/uPublic.h"
#include "common/uSystem.h"

QWidget* TControlProcess::GetFormAtPoint(int x, int Y) {
  QWidget* widget = QApplication::widgetAt(QPoint(x, Y));
  return widget ? widget->window() : nullptr;
}

bool TControlProcess::IfClickMainform(int x, int Y) {
  QWidget* form = GetFormAtPoint(x, Y);
  // With no window under the point, or without the global system objects, the answer is false
  // before the main form is looked up.
  if (!form || !Sys || !Sys->FPublicObject) return false;
  return form == Sys->FPublicObject->FPubParameter->_IPubConList->GetMainForm();
}
