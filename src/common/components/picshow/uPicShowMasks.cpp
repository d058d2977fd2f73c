/*
 * Draws the reveal families by giving each pixel its moment in the course and letting
 * TPicShowPixels::Reveal switch it from From to To, using the row's Feather for a soft edge.
 * Render works out the row's direction steps, its anchor in pixels and its count once, then picks
 * one field lambda per family. The helpers supply wrapping, shares relative to the direction of
 * travel and a fast clockwise angle. Families that are not reveals fall through and get To back
 * unchanged.
 */
#include "common/components/picshow/uPicShowMasks.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "common/components/picshow/uPicShowPixels.h"

namespace {

using F = TPicShowFamily;
using A = TPicShowAnchor;
constexpr double Turn = 2 * std::numbers::pi;

double Fraction(double Value) {
  // Keeps the part after the point, also for negatives: -0.25 gives 0.75.
  return Value - std::floor(Value);
}

// Share C (0 to 1) of an axis counted in travel direction Step; 0 for no travel.
double Along(double C, int Step) {
  // With C = 0.2, a step of 1 gives 0.2 and a step of -1 gives 0.8, so a leftward travel reaches
  // the right side first.
  return Step > 0 ? C : Step < 0 ? 1 - C : 0;
}

double Distance(double Dx, double Dy) {
  return std::sqrt(Dx * Dx + Dy * Dy);
}

// The hand's angle around a pivot, clockwise from twelve o'clock, 0 to one
// turn. A polynomial arctangent (off by less than 1e-5 rad, far below a
// pixel) instead of std::atan2, which made the hands the slowest family.
double HandAngle(double Dx, double Dy) {
  // Swapping the axes this way puts angle 0 straight up and a quarter turn to the right: Dx 1, Dy
  // 0 gives x 0, y 1, and so a quarter turn.
  const double x = -Dy;  // towards twelve o'clock
  const double y = Dx;   // towards three o'clock
  const double ax = std::abs(x);
  const double ay = std::abs(y);
  if (ax == 0 && ay == 0) return 0;
  // z stays within 0..1, so the polynomial only has to fit the arctangent there; the three lines
  // after it fold the result into the right octant.
  const double z = std::min(ax, ay) / std::max(ax, ay);
  const double z2 = z * z;
  double angle =
      z * (0.99997726 +
           z2 * (-0.33262347 +
                 z2 * (0.19354346 + z2 * (-0.11643287 + z2 * (0.05265332 + z2 * -0.01172120)))));
  if (ay > ax) angle = Turn / 4 - angle;
  if (x < 0) angle = Turn / 2 - angle;
  if (y < 0) angle = Turn - angle;
  // A point just left of twelve o'clock comes out as a full turn and is folded to 0 here.
  return angle >= Turn ? angle - Turn : angle;
}

// Angle brought into 0 to one turn; angles here are at most a turn off.
double Wrapped(double Angle) {
  return Angle < 0 ? Angle + Turn : Angle >= Turn ? Angle - Turn : Angle;
}

// The angles a hand sweeps from a pivot: where it starts (clockwise) and how far.
struct TSweep {
  double Start;
  double Span;
};

TSweep SweepFrom(A Pivot) {
  constexpr double Quarter = Turn / 4;
  switch (Pivot) {
    case A::Center:
      break;
    case A::TopLeft:
      // Each corner pivot sweeps only the quarter that faces the picture; from the top-left, the
      // hand runs from three o'clock to six.
      return {Quarter, Quarter};
    case A::TopRight:
      return {2 * Quarter, Quarter};
    case A::BottomRight:
      return {3 * Quarter, Quarter};
    case A::BottomLeft:
      return {0, Quarter};
    case A::TopCenter:
      // Edge midpoints sweep a half turn; from the top centre, that runs from three o'clock
      // through six to nine, across the lower half.
      return {Quarter, 2 * Quarter};
    case A::BottomCenter:
      return {3 * Quarter, 2 * Quarter};
    case A::LeftCenter:
      return {0, 2 * Quarter};
    case A::RightCenter:
      return {2 * Quarter, 2 * Quarter};
  }
  // Center sweeps a full turn from twelve o'clock.
  return {0, Turn};
}

}  // namespace

QImage TPicShowMasks::Render(const TPicShowEffectRow& Effect, const QImage& From, const QImage& To,
                             double T) {
  const double w = To.width();
  const double h = To.height();
  const auto reveal = [&](auto&& Field) {
    return TPicShowPixels::Reveal(From, To, T, Effect.Feather, Field);
  };
  const int stepX = TPicShowEffectTable::StepX(Effect.Dir);
  const int stepY = TPicShowEffectTable::StepY(Effect.Dir);
  const QPointF anchor = TPicShowEffectTable::Place(Effect.Anchor);
  const double ax = anchor.x() * w;
  const double ay = anchor.y() * h;
  // Rows with Count 0 are treated as 1, which also keeps the divisions below away from zero.
  const double count = std::max(1, Effect.Count);

  switch (Effect.Family) {
    case F::Wipe: {
      // parts is 1 for an axis direction and 2 for a diagonal. In a DownRight wipe, the corner (w,
      // h) gets (1 + 1) / 2 = 1 and the centre gets 0.5.
      const double parts = std::abs(stepX) + std::abs(stepY);
      return reveal(
          [=](double x, double y) { return (Along(x / w, stepX) + Along(y / h, stepY)) / parts; });
    }
    case F::BarnDoor:
      return reveal([=, &Effect](double x, double y) {
        // gap is 0 on the centre line and 1 at both outer edges, so an opening door reveals the
        // middle first.
        const double gap = std::abs((Effect.Vertical ? y / h : x / w) - 0.5) * 2;
        return Effect.Forward ? gap : 1 - gap;
      });
    case F::DiagonalDoor:
      return reveal([=, &Effect](double x, double y) {
        // Pixels on the chosen diagonal come first; the two corners off it come last, at 1.
        return Effect.Vertical ? std::abs(x / w + y / h - 1) : std::abs(x / w - y / h);
      });
    case F::Blinds:
      return reveal([=, &Effect](double x, double y) {
        // The position within the pixel's slat: with 4 slats, y/h = 0.3 gives 1.2 and so 0.2.
        // FromMiddle turns that into |0.2 - 0.5| * 2 = 0.6.
        const double slat = Fraction((Effect.Vertical ? x / w : y / h) * count);
        return Effect.Mode == PicShowMode::FromMiddle ? std::abs(slat - 0.5) * 2 : slat;
      });
    case F::Comb:
      return reveal([=, &Effect](double x, double y) {
        const double across = Effect.Vertical ? x / w : y / h;
        const double along = Effect.Vertical ? y / h : x / w;
        // With 8 teeth, across 0.2 falls in tooth 1, which is odd, so that tooth wipes from the
        // far end.
        const bool odd = static_cast<int>(across * count) % 2 != 0;
        return odd ? 1 - along : along;
      });
    case F::Checker:
      // Odd cells start when even ones are half full, so no moment shows a plain board.
      return reveal([=, &Effect](double x, double y) {
        const int cell = static_cast<int>(x / w * count) + static_cast<int>(y / h * count);
        const double inCell = Fraction((Effect.Vertical ? y / h : x / w) * count);
        // Even cells fill over 0 to 2/3 of the course and odd cells over 1/3 to 1; an odd cell at
        // its start gives 0.5 / 1.5, about 0.33.
        return (inCell + (cell % 2) * 0.5) / 1.5;
      });
    case F::Iris: {
      // Each axis is divided by the anchor's distance to the farther edge, so that edge reaches 1.
      // A centre anchor on a picture 200 wide gives reachX 100.
      const double reachX = std::max(ax, w - ax);
      const double reachY = std::max(ay, h - ay);
      const double reach = Distance(reachX, reachY);
      return reveal([=, &Effect](double x, double y) {
        const double dx = std::abs(x - ax) / reachX;
        const double dy = std::abs(y - ay) / reachY;
        double d = 0;
        switch (Effect.Shape) {
          case TPicShowShape::Rect:
            d = std::max(dx, dy);
            break;
          case TPicShowShape::Circle:
            // The circle is divided by the distance to the farthest corner instead, so the whole
            // picture is covered when d reaches 1.
            d = Distance(x - ax, y - ay) / reach;
            break;
          case TPicShowShape::Diamond:
            d = (dx + dy) / 2;
            break;
          case TPicShowShape::Cross:
            // Taking the minimum makes the arms along the anchor's row and column come first.
            d = std::min(dx, dy);
            break;
        }
        return Effect.Forward ? d : 1 - d;
      });
    }
    case F::Clock: {
      const TSweep sweep = SweepFrom(Effect.Anchor);
      // Each of Count blades sweeps Span / Count, so two centre blades sweep half a turn each.
      const double blade = sweep.Span / count;
      return reveal([=, &Effect](double x, double y) {
        const double angle = HandAngle(x - ax, y - ay);
        const double turned =
            Wrapped(Effect.Forward ? angle - sweep.Start : sweep.Start + sweep.Span - angle);
        // With two blades, a pixel at three o'clock (a quarter turn) is at 0.5 of its blade, and
        // so is one at nine o'clock (1.5 blades). A single hand clamps at 1, so angles outside a
        // corner's sweep come last.
        return count > 1 ? Fraction(turned / blade) : std::min(turned / sweep.Span, 1.0);
      });
    }
    case F::Swirl: {
      const double reach = Distance(w / 2, h / 2);
      return reveal([=, &Effect](double x, double y) {
        const double angle = HandAngle(x - w / 2, y - h / 2) / Turn;
        // Fraction keeps angle 0 at 0 instead of 1 for the counter-clockwise turn.
        const double turned = Effect.Forward ? angle : Fraction(1 - angle);
        // The angle share and distance share, each 0..1, are mixed with the distance weighted
        // Count times, then divided by 1 + Count to stay within 0..1. With Count 2, the farthest
        // corner gives (angle + 2) / 3.
        return (turned + count * Distance(x - w / 2, y - h / 2) / reach) / (1 + count);
      });
    }
    case F::Strips:
      return reveal([=, &Effect](double x, double y) {
        // diagonal runs from 0 to 1 starting at the top-left corner, or at the bottom-left when
        // Vertical; Count strips each wipe along it at once.
        const double diagonal = (x / w + (Effect.Vertical ? 1 - y / h : y / h)) / 2;
        return Fraction(diagonal * count);
      });
    case F::SawTooth:
    case F::Wave: {
      constexpr double Depth = 0.15;  // share of the course the edge's shape takes
      const bool wave = Effect.Family == F::Wave;
      return reveal([=](double x, double y) {
        // The x travel takes precedence, so the position is measured along x whenever the
        // direction has any horizontal part.
        const double along = stepX != 0 ? Along(x / w, stepX) : Along(y / h, stepY);
        const double across = (stepX != 0 ? y / h : x / w) * count;
        const double edge =
            wave ? 0.5 + 0.5 * std::sin(Turn * across) : std::abs(2 * Fraction(across) - 1);
        // The travel takes 85% of the course and the tooth or wave shape the rest, so the sum
        // stays within 0..1: along 0.5 with edge 1 gives 0.425 + 0.15 = 0.575.
        return along * (1 - Depth) + edge * Depth;
      });
    }
    default:
      break;
  }
  // Motion, cell and blend families land here and get To unchanged; Frame sends them to their own
  // renderers.
  return To;
}
