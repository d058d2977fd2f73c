#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <vector>

// Where a media made from the toolbar goes: its default place, unless a
// media of the page already stands there; then a step further down and to
// the right, and so on. A cascade that would reach out of the page starts
// again at the top, further to the right; when no place is free the media
// takes its default place after all.
class TNewMediaPlacement {
 public:
  static constexpr int Step = 20;

  // Default: the media's default rectangle; Taken: the top-left corners of
  // the page's media; Page: the page's size (empty: no limit).
  static QPoint Place(const QRect& Default, const std::vector<QPoint>& Taken, const QSize& Page);
};
