#pragma once

#include <QString>
#include <memory>

#include "entity/designed/uIFilePathConverter.h"
#include "entity/designed/uMediaObjectRegistry.h"

class TDesignedObject;
class IMediaPage;

// Creates media objects by class name for one programme and wires them to
// their page, their designed-object item and the project's path converter.
// The scene-page manager owns one; pages and designed-object lists use it.
// The media it creates convert their paths through it, so the converter can
// be set or changed after they exist.
class TMediaObjectFactory : public IFilePathConverter {
 public:
  explicit TMediaObjectFactory(const TMediaObjectRegistry* aRegistry = nullptr)
      : FRegistry(aRegistry) {}
  TMediaObjectFactory(const TMediaObjectFactory&) = delete;
  TMediaObjectFactory& operator=(const TMediaObjectFactory&) = delete;

  void SetRegistry(const TMediaObjectRegistry* aRegistry) { FRegistry = aRegistry; }
  const TMediaObjectRegistry* Registry() const { return FRegistry; }
  bool IsRegistered(const QString& ClassName) const;

  // The project information while a programme exists; nullptr leaves paths
  // as they are stored.
  void SetFilePathConverter(const IFilePathConverter* aConverter) { FConverter = aConverter; }
  const IFilePathConverter* FilePathConverter() const { return FConverter; }

  QString ConvertFilePath(const QString& FileName) const override {
    return FConverter ? FConverter->ConvertFilePath(FileName) : FileName;
  }

  // While it lives, paths read by the media stay as they are stored: what
  // is read back is a snapshot of this run, whose paths already point where
  // the files are now (mapping them again could name another folder).
  class TConversionOff {
   public:
    explicit TConversionOff(TMediaObjectFactory& aFactory)
        : FFactory(aFactory), FSaved(aFactory.FConverter) {
      FFactory.FConverter = nullptr;
    }
    ~TConversionOff() { FFactory.FConverter = FSaved; }
    TConversionOff(const TConversionOff&) = delete;
    TConversionOff& operator=(const TConversionOff&) = delete;

   private:
    TMediaObjectFactory& FFactory;
    const IFilePathConverter* FSaved;
  };

  // nullptr when the class is not registered.
  std::unique_ptr<TMediaObject> Create(const QString& ClassName, IMediaPage* aPage,
                                       TDesignedObject* aDesignedObject) const;

 private:
  const TMediaObjectRegistry* FRegistry;
  const IFilePathConverter* FConverter = nullptr;
};
