#pragma once

#include "tessel/TesselHost.h"

// The media factory and design-panel service. The layout library calls
// SelectDesignPanel and DeleteCons (tessel::IMediaModule); the program adds
// the rest.
class IMediaModule : public tessel::IMediaModule {
 public:
  // CreateShowedMedia on every media of the current page, whiteboard last.
  virtual void ShowedMediasCreate() = 0;
  virtual void MediasBringToFront() = 0;
  virtual void MediasSendToBack() = 0;
};
