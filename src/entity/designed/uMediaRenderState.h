#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <cstdint>

// What the sampling thread may know of a designed media: a copy of its look
// kept in page pixels. The GUI thread writes it whenever the media or its
// controls change; Sample reads it under the same lock. Images are Qt's
// implicitly shared QImages: the GUI thread replaces them (it never paints
// into one a snapshot may hold), so a snapshot takes them without copying
// pixels.
struct TMediaRenderState {
  // Whether the media has a place in the page's stacking order (a bound
  // control, or a face built without a design panel).
  bool IsPlaced = false;
  int ZOrder = 0;  // bottom first; equal values keep the list order
  bool Visible = true;
  bool IsSafeStopping = false;
  bool IsTransparent = false;
  std::int32_t BlendVal = 0;
  // The control bound to the layout library (the frame panel when there is
  // a frame, otherwise the content) and the content, in page pixels.
  QRect BindRect;
  QRect MediaConRect;
  // The area the media covers: BindRect less the see-through parts of its
  // border.
  QRegion DrawRgn;
  bool EnableMediaFrame = false;
  // The border as painted, BindRect's size (null without a border), and the
  // part of BindRect it covers, in BindRect's own coordinates.
  QImage BorderBmp;
  QRegion BorderRgn;
};
