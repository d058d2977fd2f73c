#pragma once

#include <QString>
#include <cstdint>

#include "common/components/persist/uPersistentObject.h"

class TMediaObject;

// One entry of a video media's play list: a file or a network address.
class TVideoFilesListItem : public TPersistentObject {
 public:
  explicit TVideoFilesListItem(const TMediaObject* aOwner = nullptr) : FOwner(aOwner) {}
  const char* ClassName() const override { return "TVideoFilesListItem"; }

  QString VideoPath;
  std::int32_t MediaType = 0;  // 0 file, 1 network address
  std::int32_t Tag = 0;        // the list editor's

 protected:
  // "SerializeData" carries nothing; reading it converts VideoPath.
  void DeclareProperties(TPropertyList& List) const override;

 private:
  const TMediaObject* FOwner;
};
