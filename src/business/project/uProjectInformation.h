#pragma once

#include <QString>
#include <cstdint>
#include <optional>

#include "common/components/persist/uPersistentObject.h"
#include "entity/designed/uIFilePathConverter.h"

// The project file's header: where the project was saved, the format
// version, the video and design-panel sizes, and (as the custom value
// "SerializeData") the version of the software that wrote it. One instance
// serves the whole run; Reset() makes it new before every load, so that a
// file without some property does not inherit the previous file's value.
//
// It also maps the file paths stored in a moved project: a path that lies in
// the folder the project was saved in is moved to the folder it is opened
// from. Paths written on Windows (backslashes, drive letters) are compared
// and converted with "/" so that a project made there finds the files that
// travelled with it. A relative path is taken from the folder of the file
// being opened, never from the program's working folder.
class TProjectInformation : public TPersistentObject, public IFilePathConverter {
 public:
  static constexpr const char* csDate = "2007-08-08";
  static constexpr const char* csAuthor = "Cadmyra";

  TProjectInformation() { Reset(); }
  const char* ClassName() const override { return "TProjectInformation"; }

  // Stored.
  QString ProjectFileName;
  QString Ver;
  QString Date;
  QString Author;
  std::int32_t VideoWidth = 0;
  std::int32_t VideoHeight = 0;
  std::int32_t DesignPanelWidth = 0;
  std::int32_t DesignPanelHeight = 0;
  // Not stored.
  QString CurrentProjectFileName;  // the file being opened
  // The custom value: as read from a file, or as the next write stores it.
  QString SoftwareVer;

  // Back to a new header: "1.0.0.0", the fixed date and author, no file
  // names, no sizes.
  void Reset();

  // Ver as a decimal number ("1.0.0.0" counts as 1.0); nothing when it is
  // no number.
  std::optional<double> VersionNumber() const;
  // Files above version 1.0 store data in their custom values.
  bool CustomValuesCarryData() const;

  QString SourceProjectDir() const;
  QString CurrentProjectDir() const;
  bool IsNeedConvertFilePath() const;
  QString ConvertFilePath(const QString& FileName) const override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
