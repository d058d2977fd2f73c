/*
 * Holds the video media's settings: the play list, IsAutoPlay and IsRepeat. It declares them for
 * persistence and mirrors them into MediaData items at fixed indices. A new media asks the user
 * for its content before its designed media is built; a deserialized one keeps the list it was
 * read with.
 */
#include "entity/media/video/uMediaObject_Video.h"

#include "common/components/persist/uPropertyList.h"
#include "common/params/uIPubConList.h"
#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uMediaFaceRegistry.h"
#include "entity/media/video/uDesignedMedia_Video.h"

TMediaObject_Video::TMediaObject_Video() {
  // Items 0 to 2 are the list and the two flags, geometry starts at 3 and the border at 7. That
  // makes 11 items, indices 0 to 10.
  MediaDataItemCount = 11;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_Video");
}

TMediaObject_Video::~TMediaObject_Video() {
  // The faces read the list and the fields of this object.
  ShowedMedia.reset();
  DesignedMedia.reset();
}

void TMediaObject_Video::DeclareProperties(TPropertyList& List) const {
  TFramedMediaObject::DeclareProperties(List);
  List.Collection("VideoFilesList", &TMediaObject_Video::VideoFilesList);
  List.Boolean("IsAutoPlay", &TMediaObject_Video::IsAutoPlay);
  List.Boolean("IsRepeat", &TMediaObject_Video::IsRepeat);
  DeclareGeometry(List);
  DeclareBorder(List);
}

std::int32_t TMediaObject_Video::WriteMediaData() {
  auto guard = MediaData->Lock();
  // The panel's list editor changes the list object itself.
  MediaData->SetItem(0, QStringLiteral("视频列表"), QVariant::fromValue(&VideoFilesList));
  MediaData->SetItem(1, QStringLiteral("是否自动播放"), IsAutoPlay);
  MediaData->SetItem(2, QStringLiteral("是否循环播放"), IsRepeat);
  WriteGeometryItems(3);
  WriteBorderItems(7);
  return 0;
}

std::int32_t TMediaObject_Video::ReadMediaData() {
  auto guard = MediaData->Lock();
  // Item 0 is not read back. It points at VideoFilesList itself, so edits have already landed in
  // the list.
  IsAutoPlay = MediaData->ItemBoolean(1, IsAutoPlay);
  IsRepeat = MediaData->ItemBoolean(2, IsRepeat);
  ReadGeometryItems(3);
  ReadBorderItems(7);
  return 0;
}

void TMediaObject_Video::OpenVideoFile(std::int32_t aMediaTag) {
  IPubConList* controls = PubConList();
  // Without the controls list, nothing is asked and the list stays as it was.
  if (!controls) return;
  if (aMediaTag == 1) {
    const QString address = controls->GetVideoUrl().trimmed();
    // An empty address leaves the list untouched.
    if (!address.isEmpty()) VideoFilesList.SetText(address, 1);
    return;
  }
  const QStringList files = controls->OpenVideoFiles(QString());
  VideoFilesList.SetText(files.join(QLatin1Char('\n')), 0);
}

void TMediaObject_Video::CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon,
                                             bool IsClearActiveCon, bool IsDeSerialize) {
  TMediaObject::CreateDesignedMedia(aMediaTag, IsActiveCon, IsClearActiveCon, IsDeSerialize);
  // The old designed media goes before OpenVideoFile, so the new one's constructor finds the
  // filled list and its ShowVideo starts from that list's current entry.
  DesignedMedia.reset();
  if (!IsDeSerialize) OpenVideoFile(aMediaTag);
  DesignedMedia = std::make_unique<TDesignedMedia_Video>(this);
}

void TMediaObject_Video::CreateShowedMedia() {
  ShowedMedia.reset();
  IPubConList* controls = PubConList();
  // With no page or no face registry, ShowedMedia stays empty.
  if (const TMediaFaceRegistry* faces = MediaPage ? MediaPage->MediaFaces() : nullptr)
    ShowedMedia = faces->CreateShowedMedia(*this, controls ? controls->GetpnlShow() : nullptr);
}
