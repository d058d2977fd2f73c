#pragma once

#include "entity/designed/uMediaObject.h"
#include "entity/media/backgroundmusic/uBackgroundMusicList.h"

// A page's background music (one per scene page, made by the page sound and
// stored inside the page): a play list of sound files. It draws nothing.
class TMediaObject_BackgroundMusic : public TMediaObject {
 public:
  TMediaObject_BackgroundMusic();
  const char* ClassName() const override { return "TMediaObject_BackgroundMusic"; }

  TBackgroundMusicList BackgroundMusicList{this};
  bool IsAutoPlay = true;
  bool IsRepeat = true;

  std::int32_t WriteMediaData() override;
  std::int32_t ReadMediaData() override;
  void CreateDesignedMedia(std::int32_t aMediaTag, bool IsActiveCon, bool IsClearActiveCon,
                           bool IsDeSerialize) override;

 protected:
  void DeclareProperties(TPropertyList& List) const override;
};
