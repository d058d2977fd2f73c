#pragma once

#include <QSize>
#include <QString>

// What a V4L2 node says about itself, read with its own ioctls (FFmpeg's
// device input does not tell a capture node from a metadata node, nor name
// the card).
class TV4l2Device {
 public:
  struct TCapabilities {
    bool CanCapture = false;  // single-planar video capture with streaming
    QString Card;
  };
  // The format to ask FFmpeg's video4linux2 input for: a pixel format it
  // decodes (its name there) and a frame size the device offers. Empty
  // fields: let the device choose.
  struct TFormat {
    QString InputFormat;
    QSize Size;
  };

  static TCapabilities Query(const QString& Path);
  // The preferred capture format: uncompressed before compressed, the size
  // nearest to PreferredSize that does not exceed it (the smallest offered
  // when all do).
  static TFormat Negotiate(const QString& Path, QSize PreferredSize = QSize(640, 480));
};
