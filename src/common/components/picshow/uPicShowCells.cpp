/*
 * Renders grid transitions that reveal the picture cell by cell. A plan gives each cell of a
 * Columns x Rows grid its turn and the direction it fills in, and RevealPlan turns that plan into
 * a per-point value handed to TPicShowPixels::Reveal. Random, spiral and snake orders each build
 * such a plan from the effect's counts. Dissolve skips the grid and hashes each grain's position
 * instead. Random blocks and dissolve depend on Style through a small fixed generator, so a given
 * style repeats the same pattern.
 */
#include "common/components/picshow/uPicShowCells.h"

#include <algorithm>
#include <cstdint>
#include <utility>
#include <vector>

#include "common/components/picshow/uPicShowPixels.h"

namespace {

using F = TPicShowFamily;

// A fixed, portable generator: the same seed gives the same order on every
// platform and library.
std::uint64_t SplitMix(std::uint64_t& State) {
  // Each call advances State and mixes the new value, so repeated calls on one state give a
  // sequence.
  std::uint64_t z = (State += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// How a cell fills once its turn comes: all at once, or swept in a direction.
enum class TFill : std::uint8_t { AtOnce, Right, Left, Down, Up };

// Used by outward spirals, which walk the inward path backwards and so sweep each cell the other
// way.
TFill Reversed(TFill Fill) {
  switch (Fill) {
    case TFill::Right:
      return TFill::Left;
    case TFill::Left:
      return TFill::Right;
    case TFill::Down:
      return TFill::Up;
    case TFill::Up:
      return TFill::Down;
    case TFill::AtOnce:
      break;
  }
  return TFill::AtOnce;
}

// The order in which the cells of a Columns x Rows grid turn (row-major).
struct TCellPlan {
  int Columns = 1;
  int Rows = 1;
  std::vector<int> Turn;
  std::vector<TFill> Fill;

  // Fill is sized from Turn, which works because Turn is declared, and so built, first.
  TCellPlan(int C, int R)
      : Columns(C), Rows(R), Turn(static_cast<size_t>(C * R)), Fill(Turn.size(), TFill::AtOnce) {}
  int Cells() const { return Columns * Rows; }
  void Set(int Column, int Row, int Order, TFill How) {
    Turn[static_cast<size_t>(Row * Columns + Column)] = Order;
    Fill[static_cast<size_t>(Row * Columns + Column)] = How;
  }
};

TCellPlan RandomOrder(int Columns, int Rows, int Style) {
  TCellPlan plan(Columns, Rows);
  for (int i = 0; i < plan.Cells(); ++i) plan.Turn[static_cast<size_t>(i)] = i;
  std::uint64_t state = 0x5EED0000ull + static_cast<std::uint64_t>(Style);
  // Fisher–Yates shuffle of 0..Cells-1 seeded by Style, so each cell gets a distinct turn and the
  // same style always gives the same order.
  for (int i = plan.Cells() - 1; i > 0; --i) {
    const auto j = static_cast<int>(SplitMix(state) % static_cast<std::uint64_t>(i + 1));
    std::swap(plan.Turn[static_cast<size_t>(i)], plan.Turn[static_cast<size_t>(j)]);
  }
  return plan;
}

// Round the grid from the top-left corner towards the middle; outward walks
// the same path backwards.
TCellPlan SpiralOrder(int Columns, int Rows, bool Clockwise, bool Inward) {
  TCellPlan plan(Columns, Rows);
  std::vector<bool> visited(static_cast<size_t>(plan.Cells()), false);
  // Headings in turning order.
  const TFill clockwise[] = {TFill::Right, TFill::Down, TFill::Left, TFill::Up};
  const TFill counter[] = {TFill::Down, TFill::Right, TFill::Up, TFill::Left};
  const TFill* headings = Clockwise ? clockwise : counter;
  const auto stepX = [](TFill H) { return H == TFill::Right ? 1 : H == TFill::Left ? -1 : 0; };
  const auto stepY = [](TFill H) { return H == TFill::Down ? 1 : H == TFill::Up ? -1 : 0; };
  const auto open = [&](int C, int R) {
    return C >= 0 && C < Columns && R >= 0 && R < Rows &&
           !visited[static_cast<size_t>(R * Columns + C)];
  };
  int column = 0;
  int row = 0;
  int heading = 0;
  // Example, a 3 x 2 grid, clockwise and inward: (0,0), (1,0) and (2,0) fill Right, the path turns
  // Down to (2,1), then goes Left through (1,1) and (0,1), taking turns 0 to 5 in that order.
  for (int order = 0; order < plan.Cells(); ++order) {
    // A cell fills the way the path entered it.
    const TFill entered = headings[heading];
    visited[static_cast<size_t>(row * Columns + column)] = true;
    if (Inward)
      plan.Set(column, row, order, entered);
    else
      plan.Set(column, row, plan.Cells() - 1 - order, Reversed(entered));
    if (!open(column + stepX(headings[heading]), row + stepY(headings[heading])))
      heading = (heading + 1) % 4;
    column += stepX(headings[heading]);
    row += stepY(headings[heading]);
  }
  return plan;
}

// Lanes swept one after the other, each the other way round.
TCellPlan SnakeOrder(int Lanes, bool Vertical) {
  // Vertical lanes are the columns of a one-row grid, swept down and up in turn; horizontal lanes
  // are the rows of a one-column grid, swept right and left.
  TCellPlan plan(Vertical ? Lanes : 1, Vertical ? 1 : Lanes);
  for (int lane = 0; lane < Lanes; ++lane) {
    if (Vertical)
      plan.Set(lane, 0, lane, lane % 2 == 0 ? TFill::Down : TFill::Up);
    else
      plan.Set(0, lane, lane, lane % 2 == 0 ? TFill::Right : TFill::Left);
  }
  return plan;
}

QImage RevealPlan(const TCellPlan& Plan, const QImage& From, const QImage& To, double T) {
  const double columns = Plan.Columns / static_cast<double>(To.width());
  const double rows = Plan.Rows / static_cast<double>(To.height());
  const double cells = Plan.Cells();
  return TPicShowPixels::Reveal(From, To, T, 0, [&](double x, double y) {
    const double gx = x * columns;
    const double gy = y * rows;
    // min keeps a point on the far edge, where gx equals Columns, inside the last column.
    const int column = std::min(static_cast<int>(gx), Plan.Columns - 1);
    const int row = std::min(static_cast<int>(gy), Plan.Rows - 1);
    const auto cell = static_cast<size_t>(row * Plan.Columns + column);
    double swept = 0;
    switch (Plan.Fill[cell]) {
      case TFill::AtOnce:
        break;
      case TFill::Right:
        swept = gx - column;
        break;
      case TFill::Left:
        swept = 1 - (gx - column);
        break;
      case TFill::Down:
        swept = gy - row;
        break;
      case TFill::Up:
        swept = 1 - (gy - row);
        break;
    }
    // The turn plus the fraction swept within the cell, over the cell count. With 4 cells, turn 2
    // and a Right fill, a point 0.3 across its cell gets (2 + 0.3) / 4 = 0.575.
    return (Plan.Turn[cell] + swept) / cells;
  });
}

}  // namespace

QImage TPicShowCells::Render(int Style, const TPicShowEffectRow& Effect, const QImage& From,
                             const QImage& To, double T) {
  switch (Effect.Family) {
    case F::RandomBlocks:
      return RevealPlan(RandomOrder(Effect.Count, Effect.Rows, Style), From, To, T);
    case F::Spiral:
      return RevealPlan(SpiralOrder(Effect.Count, Effect.Rows, Effect.Forward,
                                    Effect.Mode == PicShowMode::Inward),
                        From, To, T);
    case F::Snake:
      return RevealPlan(SnakeOrder(Effect.Count, Effect.Vertical), From, To, T);
    case F::Dissolve: {
      // Each grain of Count pixels draws its moment from a hash of its place,
      // which costs no table however large the picture.
      const int grain = std::max(1, Effect.Count);
      return TPicShowPixels::Reveal(From, To, T, 0, [&](double x, double y) {
        // Pixels in the same grain share a grain row and column and so get the same value; Style
        // in the top byte gives each style its own pattern.
        std::uint64_t state = (static_cast<std::uint64_t>(static_cast<int>(y) / grain) << 32) ^
                              static_cast<std::uint64_t>(static_cast<int>(x) / grain) ^
                              (static_cast<std::uint64_t>(Style) << 56);
        // The top 53 bits scaled by 2^-53 give a value from 0 up to but not including 1.
        return static_cast<double>(SplitMix(state) >> 11) * 0x1.0p-53;
      });
    }
    default:
      break;
  }
  return To;
}
