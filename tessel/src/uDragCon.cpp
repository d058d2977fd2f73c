/*
 * Builds the three movers from the system; a null management is only reported to the exception
 * handler, and construction goes on.
 */
#include "uDragCon.h"

#include "uPublicComponent.h"
#include "uSystem.h"

namespace tessel {

TDragCon::TDragCon(TSystem& aSys, TLaidOutConManagement* aLaidOutConManagement)
    : FMoveDragCons(aSys), FZoomDragCon(aSys), FMoveConsOnKey(aSys) {
  if (!aLaidOutConManagement)
    aSys.PublicComponent().Exception().HandleException(
        "TDragCon.Create erro,LaidOutConManagement=NULL");
}

}  // namespace tessel
