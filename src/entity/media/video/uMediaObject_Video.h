#pragma once

#include "entity/designed/uFramedMediaObject.h"
#include "entity/media/video/uVideoFilesList.h"

// The video media ("影片"; MediaTag 1: a network video): a play list of
// files or addresses played in the media's rectangle.
class TMediaObject_Video : public TFramedMediaObject {
 public:
  TMediaObject_Video();
  const char* ClassName() const override { return "TMediaObject_Video"; }

  TVideoFilesList VideoFilesList{this};
  bool IsAutoPlay = true;
  bool IsRepeat = true;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
