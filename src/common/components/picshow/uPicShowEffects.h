#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

// The slideshow's 150 numbered picture transitions. A transition is a pure
// function of its number and its progress, so the design panel (driven by a
// GUI timer) and a recording (driven by the sampler's clock) draw the same
// frame for the same moment. Projects store the numbers 1 to 150, so a
// number never changes its meaning.
class TPicShowEffects {
 public:
  static constexpr int EffectCount = 150;

  // The frame of transition Style at Progress (0 to 100; fractions allowed)
  // from From to To. Both pictures are taken at To's size (From is scaled
  // when it differs); the result is Format_RGB32 of that size. Progress 0 or
  // less gives From exactly, 100 or more gives To exactly; a Style outside
  // 1..150 gives To.
  static QImage Frame(int Style, const QImage& From, const QImage& To, double Progress);

  // The 150 names, in number order (Names()[0] is style 1).
  static const QStringList& Names();
  // "随机效果": the name of style 0, a transition drawn at random each time.
  static QString RandomEffectName();
  // 0 gives "随机效果", 1..150 their names, anything else an empty text.
  static QString GetEffectStyle(int Index);
  // The number of a name (compared trimmed and case-sensitively): 1..150,
  // 0 for "随机效果", -1 for a name not in the table.
  static int GetEffectIndex(const QString& Name);
  // A uniformly drawn style, 1..150.
  static int RandomStyle();
};
