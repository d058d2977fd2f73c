#pragma once

#include <QString>

#include "common/components/persist/uPersistentObject.h"

class TProjectInformation;
class TScenePageManager;

// The root component of a project file: the header, then the programme.
// The writer and the reader are both one; only the class name written
// differs (the reader ignores the stored one).
class TProjectOperation : public TPersistentObject {
 public:
  TProjectOperation(TProjectInformation* aProjectInformation, TScenePageManager* aScenePageManager)
      : ProjectInformation(aProjectInformation), ScenePageManager(aScenePageManager) {}

  TProjectInformation* const ProjectInformation;
  TScenePageManager* const ScenePageManager;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};

class TSaveProjectRoot : public TProjectOperation {
 public:
  using TProjectOperation::TProjectOperation;
  const char* ClassName() const override { return "TSaveProject"; }
};

class TLoadProjectRoot : public TProjectOperation {
 public:
  using TProjectOperation::TProjectOperation;
  const char* ClassName() const override { return "TLoadProject"; }
};
