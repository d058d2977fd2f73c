/*
 * Declares the header and then the programme as the root's child objects, after the base's
 * properties. The getters return the pointers given at construction.
 */
#include "business/project/uProjectOperation.h"

#include "business/project/uProjectInformation.h"
#include "common/components/persist/uPropertyList.h"
#include "entity/programme/uScenePageManager.h"

void TProjectOperation::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.Object<TProjectOperation>(
      "ProjectInformation",
      [](TProjectOperation& O) -> TPersistentObject* { return O.ProjectInformation; });
  List.Object<TProjectOperation>(
      "ScenePageManager",
      [](TProjectOperation& O) -> TPersistentObject* { return O.ScenePageManager; });
}
