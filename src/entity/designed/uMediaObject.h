#pragma once

// The persistent model of one media (text, picture, video, ...): its saved
// fields, its property bag, and the faces it owns (designed and showed
// media).
//
// How a media kind is written (src/entity/media/<kind>/uMediaObject_<Kind>.h):
//
//   class TMediaObject_PIC : public TMediaObject {
//    public:
//     TMediaObject_PIC() {
//       MediaDataItemCount = 12;                       // bag rows it creates
//       MediaData->PropertyViewClassName = "TPropertyView_PIC";
//     }
//     const char* ClassName() const override { return "TMediaObject_PIC"; }
//     std::int32_t WriteMediaData() override;          // fields -> bag rows
//     std::int32_t ReadMediaData() override;           // bag rows -> fields
//     QString PICPath;
//     std::int32_t Left = 10, ...;                     // defaults as members
//    protected:
//     void DeclareProperties(TPropertyList& List) const override {
//       TMediaObject::DeclareProperties(List);         // MediaTag first
//       List.String("PICPath", &TMediaObject_PIC::PICPath);
//       List.Integer("Left", &TMediaObject_PIC::Left);  // declaration order
//       List.Color("FrameBorderColor", &TMediaObject_PIC::FrameBorderColor);
//     }
//     void ReadData(TObjectReader& Reader) override {  // "MediaObjectData"
//       PICPath = ConvertFilePath(PICPath);            // stored paths
//     }
//   };
//
// - Published properties: override DeclareProperties, call the base class's
//   first (so MediaTag, then each base class's own, then yours), then list
//   yours in the order the file stores them. The "MediaObjectData" custom
//   value is declared here and always follows the published properties.
// - "MediaObjectData": override WriteData to write extra data (the text
//   family writes its memo with Writer.WriteComponent(Memo)) and ReadData to
//   read back exactly what WriteData wrote (Reader.ReadComponent(Memo)). Most
//   kinds write nothing; their ReadData only converts stored paths.
// - File paths read from a project go through ConvertFilePath in ReadData.
// - Construction is two-step: the constructor sets MediaDataItemCount, the
//   field defaults and the bag's PropertyViewClassName (no virtual calls);
//   initialise() (called by the class registry, or by CreateMediaObject<T>)
//   then adds the empty bag rows and calls WriteMediaData().
// - Registration: RegisterMediaObjectClasses (src/entity/media/) registers
//   every kind by its exact class name with
//   Registry.RegisterClass<TMediaObject_PIC>("TMediaObject_PIC").
// - Worker threads: override SafeStop/IsSafeStopped when the media object
//   itself runs any (the designed media has its own pair).

#include <QString>
#include <cstdint>
#include <memory>

#include "common/components/persist/uPersistentObject.h"
#include "entity/designed/uDesignedMedia.h"
#include "entity/designed/uIMediaObject.h"
#include "entity/designed/uMediaData.h"
#include "entity/designed/uShowedMedia.h"

class IFilePathConverter;
class IPubConList;
class TDesignedObject;
class TObjectReader;
class TObjectWriter;
class TPropertyList;
class IMediaPage;
class TScenePage;

class TMediaObject : public TPersistentObject, public IMediaObject {
 public:
  TMediaObject();
  ~TMediaObject() override;

  // The second construction step; a subclass that extends it calls the
  // base first.
  virtual void initialise();

  // The designed-object item that holds this media; nullptr for the
  // whiteboard and the background music, which belong to the page.
  TDesignedObject* DesignedObject = nullptr;
  // The page that owns the media.
  TScenePage* ScenePage = nullptr;
  // The same page as the designed objects see it.
  IMediaPage* MediaPage = nullptr;
  // The variant chosen at creation: 0, except a network video (1).
  std::int32_t FMediaTag = 0;
  std::int32_t MediaTag() const { return FMediaTag; }

  std::unique_ptr<TDesignedMedia> DesignedMedia;
  std::unique_ptr<TShowedMedia> ShowedMedia;
  std::shared_ptr<TMediaData> MediaData;
  // How many bag rows initialise() creates; set by the constructor.
  std::int32_t MediaDataItemCount = 0;

  // IMediaObject
  void RefreshMedia() override;
  std::int32_t ReadMediaData() override { return 0; }
  TDesignedMedia* GetDesignedMedia() override { return DesignedMedia.get(); }

  // Fields -> bag rows (captions and current values); returns 0.
  virtual std::int32_t WriteMediaData() { return 0; }

  // Builds the designed face. The base takes ScenePage from the designed
  // object and stores aMediaTag; a kind calls the base first, frees a
  // designed media it may hold and creates its own. IsDeSerialize: rebuilt
  // from a project file, so ask the user nothing and start nothing.
  virtual void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                                   bool IsDeSerialize);
  virtual void CreateShowedMedia() {}

  // Stops the media object's own workers (the designed media has its own).
  virtual void SafeStop() {}
  virtual bool IsSafeStopped() { return true; }

  // Where stored paths are mapped on reading; the owner of the media sets
  // it (the programme's project information). nullptr: paths stay as read.
  void SetFilePathConverter(const IFilePathConverter* aConverter) {
    FFilePathConverter = aConverter;
  }
  const IFilePathConverter* FilePathConverter() const { return FFilePathConverter; }

 protected:
  // MediaTag and the custom value "MediaObjectData".
  void DeclareProperties(TPropertyList& List) const override;

  // The extra data of "MediaObjectData"; empty in the base.
  virtual void ReadData(TObjectReader& Reader) {}
  virtual void WriteData(TObjectWriter& Writer) {}

  // A stored path as it should be used now (the project may have moved).
  QString ConvertFilePath(const QString& FileName) const;
  // The main window's shared controls (the input dialogs a new media asks
  // with); nullptr without a window.
  static IPubConList* PubConList();

 private:
  // The reader of "MediaObjectData": builds the designed face when missing,
  // reads the extra data, then refreshes the bag and the designed face.
  void _ReadData(TObjectReader& Reader);

  const IFilePathConverter* FFilePathConverter = nullptr;
};

// Creates a media kind outside the registry, both construction steps.
template <class TKind>
std::unique_ptr<TKind> CreateMediaObject() {
  auto media = std::make_unique<TKind>();
  media->initialise();
  return media;
}
