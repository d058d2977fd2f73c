#pragma once

#include <QImage>
#include <QSize>

#include "entity/designed/uVideoFrameMedia.h"

class ISampledPage;

// One frame of a page composed as the render engine composes a show frame,
// without its threads: the page's draw list under its lock (whiteboard
// first, clipped), a snapshot of every visible media by its class name,
// then each snapshot drawn in order onto black.
class TFrameComposer {
 public:
  // FrameSize: the frame surface; an empty size takes the page's own
  // frame-surface rectangle.
  static QImage ComposePage(ISampledPage& Page, const TVideoFrameMediaRegistry& Registry,
                            QSize FrameSize = QSize());
};
