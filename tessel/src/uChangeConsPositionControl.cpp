#include "uChangeConsPositionControl.h"

#include "uLaidOutConManagement.h"
#include "uPublicInterface.h"
#include "uSystem.h"

namespace tessel {

void TChangeConsPositionControl::Execute() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  // The host gets a copy: what it does in answer may rebuild the library's list.
  const TDesignedMediaList list = management->ActiveConList().RebuildDesignedMediaList();
  FSys.PublicInterface()->ChangeConPositionByDrag(list);
}

}  // namespace tessel
