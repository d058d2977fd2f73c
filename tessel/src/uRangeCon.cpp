/*
 * Aligns every selected control inside its container according to a range style. The new bounds
 * come from the geometry helper, are applied through the management object, and the host gets one
 * position report at the end.
 */
#include "uRangeCon.h"

#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uLayoutGeometry.h"
#include "uPublicComponent.h"
#include "uPublicInterface.h"
#include "uSystem.h"

#include <QWidget>

namespace tessel {

void TRangeCon::Execute(int RangeStyle) {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  const QWidget* container = management->LaidOutContainer().Container();
  if (container) {
    const QSize containerSize = container->size();
    TActiveConList& selection = management->ActiveConList();
    for (int i = 0; i < selection.Count(); ++i) {
      TActiveCon& activeCon = *selection.Item(i);
      const QWidget* con = activeCon.BindConProperty().Con;
      if (!con) continue;
      // The host is asked only for style 1, one control at a time; for every other style this is
      // false and no call is made.
      const bool fullScreenAllowed =
          RangeStyle == 1 &&
          FSys.PublicInterface()->IsEnableFullScreen(activeCon.BindConProperty().DesignedMedia);
      activeCon.NewBounds = TLayoutGeometry::AlignedBounds(RangeStyle, con->geometry(),
                                                           containerSize, fullScreenAllowed);
      management->ApplyBounds(activeCon, activeCon.NewBounds);
    }
  }
  // Reports even when there is no container and nothing moved.
  FSys.LayOutCon()->ChangeConsPositionControl().Execute();
}

}  // namespace tessel
