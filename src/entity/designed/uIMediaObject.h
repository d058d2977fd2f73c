#pragma once

#include <cstdint>

class TDesignedMedia;

// What the property bag and the property views know of the media object that
// owns a bag: they call back through this without knowing its class.
class IMediaObject {
 public:
  virtual ~IMediaObject() = default;

  // Applies the media object's fields to its designed media.
  virtual void RefreshMedia() = 0;
  // Copies the bag's values into the media object's fields; returns 0.
  virtual std::int32_t ReadMediaData() = 0;
  virtual TDesignedMedia* GetDesignedMedia() = 0;
};
