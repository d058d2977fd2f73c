#pragma once

#include <QRect>
#include <QSize>

// Where a picture goes inside a video frame of another shape. Kept apart
// from the writer so the rule can be checked without encoding anything.
class TPictureFit {
 public:
  // The largest rectangle of Source's proportions inside Target, centred;
  // the whole of Target when Stretch is set or the proportions already
  // agree to within 2 %. Position and size are even, as 4:2:0 chroma needs.
  static QRect Fit(QSize Source, QSize Target, bool Stretch);
};
