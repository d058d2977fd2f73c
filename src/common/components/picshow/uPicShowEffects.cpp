/*
 * Turns a style number and a progress into one frame. Frame converts both pictures to To's size
 * and Format_RGB32 and handles both ends of the course itself. Everything in between goes to the
 * mask, cell, motion or blend renderer of the style's family. The name functions map style numbers
 * to the table's names and back, with 0 reserved for the random choice.
 */
#include "common/components/picshow/uPicShowEffects.h"

#include <QRandomGenerator>

#include "common/components/picshow/uPicShowBlends.h"
#include "common/components/picshow/uPicShowCells.h"
#include "common/components/picshow/uPicShowEffectTable.h"
#include "common/components/picshow/uPicShowMasks.h"
#include "common/components/picshow/uPicShowMotions.h"

QImage TPicShowEffects::Frame(int Style, const QImage& From, const QImage& To, double Progress) {
  // To is converted first because its size sets the frame size, and it is the answer for an
  // out-of-range style or a finished course.
  QImage to = To.convertToFormat(QImage::Format_RGB32);
  if (Style < 1 || Style > EffectCount || Progress >= 100) return to;
  // A missing start picture is shown as black rather than read past its end.
  QImage from;
  if (From.isNull()) {
    from = QImage(to.size(), QImage::Format_RGB32);
    from.fill(Qt::black);
  } else {
    // Scaling ignores aspect ratio, so each pixel of From lines up with one of To.
    from = (From.size() == to.size()
                ? From
                : From.scaled(to.size(), Qt::IgnoreAspectRatio, Qt::SmoothTransformation))
               .convertToFormat(QImage::Format_RGB32);
  }
  // Not above 0 also takes a progress that is not a number.
  if (!(Progress > 0) || to.isNull()) return from;

  // Renderers take the course as 0 to 1, so progress 25 becomes 0.25.
  const double t = Progress / 100;
  const TPicShowEffectRow& effect = TPicShowEffectTable::At(Style);
  switch (effect.Family) {
    case TPicShowFamily::Wipe:
    case TPicShowFamily::BarnDoor:
    case TPicShowFamily::DiagonalDoor:
    case TPicShowFamily::Blinds:
    case TPicShowFamily::Comb:
    case TPicShowFamily::Checker:
    case TPicShowFamily::Iris:
    case TPicShowFamily::Clock:
    case TPicShowFamily::Swirl:
    case TPicShowFamily::Strips:
    case TPicShowFamily::SawTooth:
    case TPicShowFamily::Wave:
      return TPicShowMasks::Render(effect, from, to, t);
    case TPicShowFamily::RandomBlocks:
    case TPicShowFamily::Dissolve:
    case TPicShowFamily::Spiral:
    case TPicShowFamily::Snake:
      // Only the cell renderer gets the style number, which seeds its random orders.
      return TPicShowCells::Render(Style, effect, from, to, t);
    case TPicShowFamily::Push:
    case TPicShowFamily::SlideIn:
    case TPicShowFamily::SlideOut:
    case TPicShowFamily::Split:
    case TPicShowFamily::Zoom:
    case TPicShowFamily::Stretch:
    case TPicShowFamily::Squeeze:
    case TPicShowFamily::Interlace:
      return TPicShowMotions::Render(effect, from, to, t);
    case TPicShowFamily::Fade:
    case TPicShowFamily::Pixelate:
      return TPicShowBlends::Render(effect, from, to, t);
  }
  // Reached only if Family holds a value outside the enum.
  return to;
}

const QStringList& TPicShowEffects::Names() {
  // Built once, on the first call; C++ initialises a function-local static only once, even across
  // threads.
  static const QStringList names = [] {
    QStringList list;
    for (int style = 1; style <= EffectCount; ++style)
      list << QString::fromUtf8(TPicShowEffectTable::At(style).Name);
    return list;
  }();
  return names;
}

QString TPicShowEffects::RandomEffectName() {
  return QStringLiteral("随机效果");
}

QString TPicShowEffects::GetEffectStyle(int Index) {
  if (Index == 0) return RandomEffectName();
  if (Index < 1 || Index > EffectCount) return {};
  return Names().at(Index - 1);
}

// Table names are trimmed too before comparing, and the lowest matching style wins. The random
// name is checked only after no table name matched.
int TPicShowEffects::GetEffectIndex(const QString& Name) {
  const QString name = Name.trimmed();
  for (int at = 0; at < EffectCount; ++at)
    if (Names().at(at).trimmed() == name) return at + 1;
  return name == RandomEffectName() ? 0 : -1;
}

int TPicShowEffects::RandomStyle() {
  // The upper bound of bounded is exclusive, so EffectCount + 1 yields 1..150.
  return static_cast<int>(QRandomGenerator::global()->bounded(1, EffectCount + 1));
}
