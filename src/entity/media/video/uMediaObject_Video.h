#pragma once

#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/video/uVideoFilesList.h"

// The video media ("影片"; MediaTag 1: a network video): a play list of
// files or addresses played in the media's rectangle.
class TMediaObject_Video : public TFramedMediaObject {
 public:
  TMediaObject_Video();
  ~TMediaObject_Video() override;
  const char* ClassName() const override { return "TMediaObject_Video"; }

  TVideoFilesList VideoFilesList{this};
  bool IsAutoPlay = true;
  bool IsRepeat = true;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;
  // A new media first asks for its content: video files (MediaTag 0) or a
  // network address (MediaTag 1); a cancelled choice leaves the list empty.
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;
  // A black panel at the media's rectangle on the show panel.
  void CreateShowedMedia() override;
  // Asks for the content of MediaTag and adds it to the list.
  void OpenVideoFile(std::int32_t aMediaTag);

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
