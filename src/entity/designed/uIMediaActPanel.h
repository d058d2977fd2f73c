#pragma once

class TDesignedMedia;

// What every action panel offers its designed media: it is handed the media
// it works (after it was made, before it is started).
class IMediaActPanel {
 public:
  virtual ~IMediaActPanel() = default;

  virtual void SetDesignedMedia(TDesignedMedia* ADesignedMedia) = 0;
};
