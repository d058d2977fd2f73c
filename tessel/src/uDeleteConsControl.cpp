/*
 * Sends the host a copy of the selected designed media, in selection order, through the delete
 * call; without a management it sends nothing.
 */
#include "uDeleteConsControl.h"

#include "uLaidOutConManagement.h"
#include "uPublicInterface.h"
#include "uSystem.h"

namespace tessel {

void TDeleteConsControl::Execute() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  const TDesignedMediaList list = management->ActiveConList().RebuildDesignedMediaList();
  FSys.PublicInterface()->DeleteCons(list);
}

}  // namespace tessel
