#pragma once

#include <QString>

// Maps a file path stored in a project onto the place where the project is
// opened now (a project moved to another folder, or made on another system).
// Media that store file paths pass them through it after reading.
class IFilePathConverter {
 public:
  virtual ~IFilePathConverter() = default;
  virtual QString ConvertFilePath(const QString& FileName) const = 0;
};
