#include "uRefreshConControl.h"

#include "uLaidOutConManagement.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QWidget>

#include <cstdlib>

namespace tessel {

void TRefreshConControl::Execute(QWidget* con, int Left, int Top, int Right, int Bottom) {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management || !con) return;
  TBindConProperty* binding = management->BindingOf(con);
  if (!binding || !binding->ActiveCon || binding->Con != con) return;
  // The handles go around where the control really is, also when the host
  // hands over right < left.
  const QRect bounds(Left, Top, std::abs(Right - Left), std::abs(Bottom - Top));
  management->ApplyBounds(*binding->ActiveCon, bounds);
  con->update();
}

}  // namespace tessel
