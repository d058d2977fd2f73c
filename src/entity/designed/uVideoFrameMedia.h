#pragma once

#include <QImage>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>

#include "common/components/persist/uClassRegistry.h"

// The render snapshot of one media for one output frame. The sampling thread
// fills it through the designed media's Sample; a render thread then draws it
// into the frame with Render. A snapshot is only ever touched by one of the
// two at a time (the frame it belongs to is either being sampled or being
// rendered), so it carries no lock of its own; it must never refer back to
// the live designed media or its widgets.
//
// Snapshots are cached per frame and layer position and reused from tick to
// tick while the class at that position stays the same, so Sample must set
// every field Render reads.
class TVideoFrameMedia {
 public:
  explicit TVideoFrameMedia(QString aMediaFrameClassName);
  virtual ~TVideoFrameMedia() = default;
  TVideoFrameMedia(const TVideoFrameMedia&) = delete;
  TVideoFrameMedia& operator=(const TVideoFrameMedia&) = delete;

  // Draws the snapshot into the output frame (Format_RGB32). The caller holds
  // the frame's lock.
  virtual void Render(QImage& VideoDCBMP) = 0;

  // The base drawing shared by media that sample a bitmap: MeadiaBMP at the
  // top-left of MediaRect clipped by MediaRgn, then, with the frame on, the
  // border bitmap at BorderRect clipped by BorderRgn.
  void RenderMediaBMP(QImage& VideoDCBMP) const;
  void RenderBorder(QImage& VideoDCBMP) const;

  // Whether a cached snapshot can serve the class aClassName: the names
  // compared trimmed and ignoring case.
  bool IsClass(const QString& aClassName) const;

  bool EnableBorder = false;
  const QString MediaFrameClassName;
  bool IsTransparent = false;
  std::int32_t BlendVal = 0;
  // The media's pixels; the name is the one every media unit uses.
  QImage MeadiaBMP;
  QRegion MediaRgn;   // in frame coordinates: where the media may paint
  QRegion _MediaRgn;  // the same, moved so that MediaRect's top-left is the origin
  QRect MediaRect;    // the media in frame coordinates
  bool EnableMediaFrame = false;
  QImage BorderBMP;
  QRegion BorderRgn;   // in frame coordinates
  QRegion _BorderRgn;  // moved to BorderRect's origin
  QRect BorderRect;    // the frame panel in frame coordinates
};

// Snapshot classes by their exact class name ("TVideoFrameMedia__PIC" keeps
// its double underscore). Each media unit registers its snapshot class
// explicitly at start-up; the render engine creates snapshots through it.
using TVideoFrameMediaRegistry = TClassRegistry<TVideoFrameMedia>;
