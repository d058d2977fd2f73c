#pragma once

class TMediaObject;

// The static controls that mirror a media on the show panel. The concrete
// showed media of each kind derive from this class.
class TShowedMedia {
 public:
  explicit TShowedMedia(TMediaObject* aMediaObject) : MediaObject(aMediaObject) {}
  virtual ~TShowedMedia() = default;
  TShowedMedia(const TShowedMedia&) = delete;
  TShowedMedia& operator=(const TShowedMedia&) = delete;

  TMediaObject* MediaObject;
};
