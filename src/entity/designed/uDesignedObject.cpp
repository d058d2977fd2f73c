/*
 * Builds one designed-object item that takes its factory and page pointers from its list, creates
 * its media object by class name, and saves and loads that media. DeclareProperties routes the
 * custom value SerializeData through writeSerializeData and readSerializeData. These store the
 * class name first and then the media component, so a load creates the media before reading into
 * it. On load, an unregistered class leaves the item without media, records the name and skips the
 * component, so the rest of the stream stays in step.
 */
#include "entity/designed/uDesignedObject.h"

#include "common/components/persist/uObjectReader.h"
#include "common/components/persist/uObjectWriter.h"
#include "common/components/persist/uPropertyList.h"
#include "entity/designed/uDesignedObjectList.h"

TDesignedObject::TDesignedObject(TDesignedObjectList* aList)
    : MediaSafeStopObject(std::make_shared<TMediaSafeStopObject>(this)),
      List(aList),
      ScenePage(aList ? aList->ScenePage : nullptr),
      MediaPage(aList ? aList->MediaPage : nullptr) {}

TDesignedObject::~TDesignedObject() {
  // The coordinator may still ask the stop object; it must not reach a
  // media object that is being freed.
  MediaSafeStopObject->Detach();
  MediaObject.reset();
}

TMediaObject* TDesignedObject::CreateMediaObject(const QString& aClassName) {
  // The old media is freed first, so a failed creation leaves the item with no media rather than
  // with the previous one.
  MediaObject.reset();
  const TMediaObjectFactory* factory = List ? List->Factory : nullptr;
  if (factory) MediaObject = factory->Create(aClassName, MediaPage, this);
  if (MediaObject) FMediaObjectClassName = aClassName;
  return MediaObject.get();
}

int TDesignedObject::Index() const {
  return List ? List->IndexOf(this) : -1;
}

void TDesignedObject::DeclareProperties(TPropertyList& List) const {
  TPersistentObject::DeclareProperties(List);
  List.String("MediaObjectClassName", &TDesignedObject::FMediaObjectClassName);
  List.Custom<TDesignedObject>(
      "SerializeData", [](TDesignedObject& D, TObjectWriter& W) { D.writeSerializeData(W); },
      [](TDesignedObject& D, TObjectReader& R) { D.readSerializeData(R); });
}

void TDesignedObject::writeSerializeData(TObjectWriter& Writer) {
  // An empty class name stands for "no media"; the reader then expects no
  // component.
  if (!MediaObject) {
    Writer.Stream().WriteString(QString());
    return;
  }
  Writer.Stream().WriteString(QString::fromLatin1(MediaObject->ClassName()));
  Writer.WriteComponent(*MediaObject);
}

void TDesignedObject::readSerializeData(TObjectReader& Reader) {
  // The position is taken before the name is read, so a warning points at the start of this item's
  // data.
  const std::int64_t at = Reader.Stream().Position();
  const QString className = Reader.Stream().ReadString();
  if (className.isEmpty()) return;
  if (!CreateMediaObject(className)) {
    UnknownClassName = className;
    Reader.AddWarning(at, className.toStdString(), "media class not registered; media skipped");
    Reader.SkipComponent();
    return;
  }
  Reader.ReadComponent(*MediaObject);
}
