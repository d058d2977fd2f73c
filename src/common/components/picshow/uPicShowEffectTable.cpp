/*
 * Holds the 150 transitions as one constexpr table, built by one small builder per family, and
 * maps style numbers to rows. Each builder fills only the fields its family reads. Every other
 * field keeps the struct's default, so Forward stays true and Count, Rows, Mode and Feather stay 0
 * unless set. A static_assert ties the table's length to TPicShowEffects::EffectCount. StepX,
 * StepY and Place turn the direction and anchor enums into the steps and picture shares that the
 * mask renderer computes with.
 */
#include "common/components/picshow/uPicShowEffectTable.h"

#include <iterator>

#include "common/components/picshow/uPicShowEffects.h"

namespace {

using F = TPicShowFamily;
using D = TPicShowDir;
using A = TPicShowAnchor;
using S = TPicShowShape;
using namespace PicShowMode;

// One builder per family, so a row names only the parameters its family reads.
constexpr TPicShowEffectRow Wipe(D Dir, double Feather, const char* Name) {
  // Feather 0 gives a hard edge; the soft rows pass Soft, so their edge spans a quarter of the
  // reveal's course.
  return {.Family = F::Wipe, .Dir = Dir, .Feather = Feather, .Name = Name};
}
constexpr TPicShowEffectRow BarnDoor(bool Vertical, bool Opening, const char* Name) {
  // Opening is kept in Forward. The mask field then counts from the centre line, so opening rows
  // reveal the middle first and closing rows start at the outer edges.
  return {.Family = F::BarnDoor, .Vertical = Vertical, .Forward = Opening, .Name = Name};
}
constexpr TPicShowEffectRow DiagonalDoor(bool Rising, const char* Name) {
  // Rising is kept in Vertical, which the mask field reads to centre the reveal on the diagonal
  // from bottom-left to top-right instead of the one from top-left to bottom-right.
  return {.Family = F::DiagonalDoor, .Vertical = Rising, .Name = Name};
}
constexpr TPicShowEffectRow Blinds(bool Vertical, int Slats, bool OpenFromMiddle,
                                   const char* Name) {
  // With FromMiddle each slat opens from its own centre line out to both of its edges; FromStart
  // runs across the slat from one side.
  return {.Family = F::Blinds,
          .Vertical = Vertical,
          .Count = Slats,
          .Mode = OpenFromMiddle ? FromMiddle : FromStart,
          .Name = Name};
}
constexpr TPicShowEffectRow Comb(bool Vertical, int Teeth, const char* Name) {
  // Teeth go in Count, so 8 gives eight bands across the picture, with alternate bands running in
  // reverse.
  return {.Family = F::Comb, .Vertical = Vertical, .Count = Teeth, .Name = Name};
}
constexpr TPicShowEffectRow Checker(bool Down, int Cells, const char* Name) {
  // Down is kept in Vertical, which picks the axis each cell fills along. Cells is the count per
  // side, so 4 gives a 4 by 4 board.
  return {.Family = F::Checker, .Vertical = Down, .Count = Cells, .Name = Name};
}
constexpr TPicShowEffectRow RandomBlocks(int Columns, int Rows, const char* Name) {
  // Columns go in Count and rows in Rows, so RandomBlocks(1, 24) makes 24 full-width lines and
  // RandomBlocks(32, 1) makes 32 full-height ones.
  return {.Family = F::RandomBlocks, .Count = Columns, .Rows = Rows, .Name = Name};
}
constexpr TPicShowEffectRow Dissolve(int Grain, const char* Name) {
  // The grain in pixels goes in Count.
  return {.Family = F::Dissolve, .Count = Grain, .Name = Name};
}
constexpr TPicShowEffectRow Iris(S Shape, A Anchor, bool Grows, const char* Name) {
  // Grows is kept in Forward; a false row starts at the edges farthest from the anchor and closes
  // onto it.
  return {.Family = F::Iris, .Anchor = Anchor, .Shape = Shape, .Forward = Grows, .Name = Name};
}
// Hands turn with a soft trailing edge, like a sweep of light.
constexpr TPicShowEffectRow Clock(A Pivot, int Blades, bool Clockwise, const char* Name) {
  // Count holds the blades, which the mask field turns together, each over its own sector. Every
  // clock row gets the same 0.1 feather.
  return {.Family = F::Clock,
          .Anchor = Pivot,
          .Forward = Clockwise,
          .Count = Blades,
          .Feather = 0.1,
          .Name = Name};
}
constexpr TPicShowEffectRow Swirl(bool Clockwise, const char* Name) {
  // Count is fixed at 2 for both rotations. In the mask field it weights the distance from the
  // centre against the angle: (angle share + 2 × distance share) / 3.
  return {.Family = F::Swirl, .Forward = Clockwise, .Count = 2, .Name = Name};
}
constexpr TPicShowEffectRow Spiral(bool Clockwise, bool GoesInward, const char* Name) {
  // Every spiral uses the same 8 by 5 grid; Mode picks Inward or Outward.
  return {.Family = F::Spiral,
          .Forward = Clockwise,
          .Count = 8,
          .Rows = 5,
          .Mode = GoesInward ? Inward : Outward,
          .Name = Name};
}
constexpr TPicShowEffectRow Snake(bool Vertical, int Lanes, const char* Name) {
  // Lanes go in Count; both snake rows use 5.
  return {.Family = F::Snake, .Vertical = Vertical, .Count = Lanes, .Name = Name};
}
constexpr TPicShowEffectRow Strips(bool Rising, int Count, const char* Name) {
  // Rising is kept in Vertical, which makes the mask field measure the diagonal from the
  // bottom-left corner instead of the top-left.
  return {.Family = F::Strips, .Vertical = Rising, .Count = Count, .Name = Name};
}
constexpr TPicShowEffectRow SawTooth(D Dir, int Teeth, const char* Name) {
  // The table passes only axis directions here. The mask field measures along x whenever StepX is
  // non-zero, so a diagonal Dir would act as its horizontal part.
  return {.Family = F::SawTooth, .Dir = Dir, .Count = Teeth, .Name = Name};
}
constexpr TPicShowEffectRow Wave(D Dir, int Waves, const char* Name) {
  // Waves go in Count; the edge carries that many sine periods across the picture.
  return {.Family = F::Wave, .Dir = Dir, .Count = Waves, .Name = Name};
}
constexpr TPicShowEffectRow Move(F Family, D Dir, const char* Name) {
  // Push, SlideIn, SlideOut and Squeeze rows differ only in family and direction, so the family is
  // passed in.
  return {.Family = Family, .Dir = Dir, .Name = Name};
}
constexpr TPicShowEffectRow Split(bool Vertical, bool FromParts, const char* Name) {
  return {.Family = F::Split, .Vertical = Vertical, .Forward = FromParts, .Name = Name};
}
constexpr TPicShowEffectRow Zoom(int Mode, A Anchor, const char* Name) {
  // Mode is ToGrows, FromShrinks or ToGrowsFading.
  return {.Family = F::Zoom, .Anchor = Anchor, .Mode = Mode, .Name = Name};
}
constexpr TPicShowEffectRow Stretch(bool Vertical, int From, const char* Name) {
  // From is a Mode value, FromStart, FromMiddle or FromEnd, naming where the stretch begins.
  return {.Family = F::Stretch, .Vertical = Vertical, .Mode = From, .Name = Name};
}
constexpr TPicShowEffectRow Interlace(bool Vertical, int Bands, const char* Name) {
  // Bands go in Count.
  return {.Family = F::Interlace, .Vertical = Vertical, .Count = Bands, .Name = Name};
}
constexpr TPicShowEffectRow Fade(int Mode, const char* Name) {
  // Mode is CrossFade, ThroughBlack or ThroughWhite.
  return {.Family = F::Fade, .Mode = Mode, .Name = Name};
}
constexpr TPicShowEffectRow Pixelate(int Mode, const char* Name) {
  // Mode is Through or Blend.
  return {.Family = F::Pixelate, .Mode = Mode, .Name = Name};
}

// These name the builders' Vertical arguments so rows read as horizontal or vertical. Checker,
// DiagonalDoor and Strips take plain true and false, because for them the flag means down or
// rising.
constexpr bool H = false;  // axis: horizontal
constexpr bool V = true;   // axis: vertical
// The feather share used by the four soft wipe rows.
constexpr double Soft = 0.25;

// Row n is style n + 1. Projects store these numbers: append, never reorder.
constexpr TPicShowEffectRow Table[] = {
    Wipe(D::Right, 0, "从左向右擦除"),  // 1
    Wipe(D::Left, 0, "从右向左擦除"),
    Wipe(D::Down, 0, "从上向下擦除"),
    Wipe(D::Up, 0, "从下向上擦除"),
    Wipe(D::DownRight, 0, "从左上向右下擦除"),
    Wipe(D::DownLeft, 0, "从右上向左下擦除"),
    Wipe(D::UpRight, 0, "从左下向右上擦除"),
    Wipe(D::UpLeft, 0, "从右下向左上擦除"),
    Wipe(D::Right, Soft, "从左向右柔和擦除"),
    Wipe(D::Left, Soft, "从右向左柔和擦除"),  // 10
    Wipe(D::Down, Soft, "从上向下柔和擦除"),
    Wipe(D::Up, Soft, "从下向上柔和擦除"),
    Move(F::Push, D::Left, "向左推移"),
    Move(F::Push, D::Right, "向右推移"),
    Move(F::Push, D::Up, "向上推移"),
    Move(F::Push, D::Down, "向下推移"),
    Move(F::SlideIn, D::Left, "从右侧滑入"),
    Move(F::SlideIn, D::Right, "从左侧滑入"),
    Move(F::SlideIn, D::Up, "从下方滑入"),
    Move(F::SlideIn, D::Down, "从上方滑入"),  // 20
    Move(F::SlideIn, D::UpLeft, "从右下角滑入"),
    Move(F::SlideIn, D::UpRight, "从左下角滑入"),
    Move(F::SlideIn, D::DownLeft, "从右上角滑入"),
    Move(F::SlideIn, D::DownRight, "从左上角滑入"),
    Move(F::SlideOut, D::Left, "向左滑出"),
    Move(F::SlideOut, D::Right, "向右滑出"),
    Move(F::SlideOut, D::Up, "向上滑出"),
    Move(F::SlideOut, D::Down, "向下滑出"),
    Move(F::SlideOut, D::UpLeft, "向左上角滑出"),
    Move(F::SlideOut, D::UpRight, "向右上角滑出"),  // 30
    Move(F::SlideOut, D::DownLeft, "向左下角滑出"),
    Move(F::SlideOut, D::DownRight, "向右下角滑出"),
    BarnDoor(H, true, "左右开门"),
    BarnDoor(H, false, "左右关门"),
    BarnDoor(V, true, "上下开门"),
    BarnDoor(V, false, "上下关门"),
    DiagonalDoor(false, "沿左上-右下对角线展开"),
    DiagonalDoor(true, "沿左下-右上对角线展开"),
    Split(H, true, "原画面左右拉开"),
    Split(V, true, "原画面上下拉开"),  // 40
    Split(H, false, "新画面左右合拢"),
    Split(V, false, "新画面上下合拢"),
    Blinds(H, 4, false, "百叶窗(水平,4条)"),
    Blinds(H, 6, false, "百叶窗(水平,6条)"),
    Blinds(H, 8, false, "百叶窗(水平,8条)"),
    Blinds(H, 12, false, "百叶窗(水平,12条)"),
    Blinds(H, 16, false, "百叶窗(水平,16条)"),
    Blinds(V, 4, false, "百叶窗(垂直,4条)"),
    Blinds(V, 6, false, "百叶窗(垂直,6条)"),
    Blinds(V, 8, false, "百叶窗(垂直,8条)"),  // 50
    Blinds(V, 12, false, "百叶窗(垂直,12条)"),
    Blinds(V, 16, false, "百叶窗(垂直,16条)"),
    Blinds(H, 4, true, "百叶窗中开(水平,4条)"),
    Blinds(H, 8, true, "百叶窗中开(水平,8条)"),
    Blinds(V, 4, true, "百叶窗中开(垂直,4条)"),
    Blinds(V, 8, true, "百叶窗中开(垂直,8条)"),
    Comb(H, 8, "梳状(水平,8齿)"),
    Comb(H, 16, "梳状(水平,16齿)"),
    Comb(V, 8, "梳状(垂直,8齿)"),
    Comb(V, 16, "梳状(垂直,16齿)"),  // 60
    Checker(H, 4, "棋盘格(横向,4×4)"),
    Checker(H, 8, "棋盘格(横向,8×8)"),
    Checker(V, 4, "棋盘格(纵向,4×4)"),
    Checker(V, 8, "棋盘格(纵向,8×8)"),
    RandomBlocks(4, 3, "随机方块(4×3)"),
    RandomBlocks(8, 6, "随机方块(8×6)"),
    RandomBlocks(16, 12, "随机方块(16×12)"),
    RandomBlocks(32, 24, "随机方块(32×24)"),
    RandomBlocks(1, 24, "随机横线(24条)"),
    RandomBlocks(1, 48, "随机横线(48条)"),  // 70
    RandomBlocks(32, 1, "随机竖线(32条)"),
    RandomBlocks(64, 1, "随机竖线(64条)"),
    Dissolve(1, "溶解(细)"),
    Dissolve(4, "溶解(粗)"),
    Iris(S::Rect, A::Center, true, "矩形扩展"),
    Iris(S::Rect, A::Center, false, "矩形收缩"),
    Iris(S::Circle, A::Center, true, "圆形扩展"),
    Iris(S::Circle, A::Center, false, "圆形收缩"),
    Iris(S::Diamond, A::Center, true, "菱形扩展"),
    Iris(S::Diamond, A::Center, false, "菱形收缩"),  // 80
    Iris(S::Cross, A::Center, true, "十字扩展"),
    Iris(S::Cross, A::Center, false, "十字收缩"),
    Iris(S::Circle, A::TopLeft, true, "从左上角圆形扩展"),
    Iris(S::Circle, A::TopRight, true, "从右上角圆形扩展"),
    Iris(S::Circle, A::BottomLeft, true, "从左下角圆形扩展"),
    Iris(S::Circle, A::BottomRight, true, "从右下角圆形扩展"),
    Iris(S::Rect, A::TopLeft, true, "从左上角矩形扩展"),
    Iris(S::Rect, A::TopRight, true, "从右上角矩形扩展"),
    Iris(S::Rect, A::BottomLeft, true, "从左下角矩形扩展"),
    Iris(S::Rect, A::BottomRight, true, "从右下角矩形扩展"),  // 90
    Clock(A::Center, 1, true, "顺时针时钟"),
    Clock(A::Center, 1, false, "逆时针时钟"),
    Clock(A::Center, 2, true, "双叶顺时针旋转"),
    Clock(A::Center, 2, false, "双叶逆时针旋转"),
    Clock(A::Center, 4, true, "四叶顺时针旋转"),
    Clock(A::Center, 4, false, "四叶逆时针旋转"),
    Clock(A::TopLeft, 1, true, "从左上角顺时针扇形"),
    Clock(A::TopLeft, 1, false, "从左上角逆时针扇形"),
    Clock(A::TopRight, 1, true, "从右上角顺时针扇形"),
    Clock(A::TopRight, 1, false, "从右上角逆时针扇形"),  // 100
    Clock(A::BottomLeft, 1, true, "从左下角顺时针扇形"),
    Clock(A::BottomLeft, 1, false, "从左下角逆时针扇形"),
    Clock(A::BottomRight, 1, true, "从右下角顺时针扇形"),
    Clock(A::BottomRight, 1, false, "从右下角逆时针扇形"),
    Clock(A::TopCenter, 1, true, "从上边中点扇形展开"),
    Clock(A::BottomCenter, 1, true, "从下边中点扇形展开"),
    Clock(A::LeftCenter, 1, true, "从左边中点扇形展开"),
    Clock(A::RightCenter, 1, true, "从右边中点扇形展开"),
    Zoom(ToGrows, A::Center, "从中心放大进入"),
    Zoom(FromShrinks, A::Center, "缩小至中心退出"),  // 110
    Zoom(ToGrowsFading, A::Center, "放大淡入"),
    Zoom(ToGrows, A::TopLeft, "从左上角放大进入"),
    Zoom(ToGrows, A::TopRight, "从右上角放大进入"),
    Zoom(ToGrows, A::BottomLeft, "从左下角放大进入"),
    Zoom(ToGrows, A::BottomRight, "从右下角放大进入"),
    Stretch(H, FromMiddle, "从中心水平拉伸"),
    Stretch(V, FromMiddle, "从中心垂直拉伸"),
    Stretch(H, FromStart, "从左向右拉伸"),
    Stretch(H, FromEnd, "从右向左拉伸"),
    Stretch(V, FromStart, "从上向下拉伸"),  // 120
    Stretch(V, FromEnd, "从下向上拉伸"),
    Move(F::Squeeze, D::Left, "向左挤压"),
    Move(F::Squeeze, D::Right, "向右挤压"),
    Move(F::Squeeze, D::Up, "向上挤压"),
    Move(F::Squeeze, D::Down, "向下挤压"),
    Fade(CrossFade, "交叉淡化"),
    Fade(ThroughBlack, "经黑场淡化"),
    Fade(ThroughWhite, "经白场淡化"),
    Spiral(true, true, "顺时针向内螺旋"),
    Spiral(false, true, "逆时针向内螺旋"),  // 130
    Spiral(true, false, "顺时针向外螺旋"),
    Spiral(false, false, "逆时针向外螺旋"),
    Swirl(true, "顺时针旋涡"),
    Swirl(false, "逆时针旋涡"),
    Snake(H, 5, "水平蛇形"),
    Snake(V, 5, "垂直蛇形"),
    Interlace(H, 8, "水平交错(8条)"),
    Interlace(H, 16, "水平交错(16条)"),
    Interlace(V, 8, "垂直交错(8条)"),
    Interlace(V, 16, "垂直交错(16条)"),  // 140
    Pixelate(Through, "马赛克过渡"),
    Pixelate(Blend, "马赛克淡化"),
    Strips(false, 8, "斜条(左上-右下)"),
    Strips(true, 8, "斜条(左下-右上)"),
    SawTooth(D::Right, 8, "锯齿擦除(从左向右)"),
    SawTooth(D::Left, 8, "锯齿擦除(从右向左)"),
    SawTooth(D::Down, 8, "锯齿擦除(从上向下)"),
    SawTooth(D::Up, 8, "锯齿擦除(从下向上)"),
    Wave(D::Right, 3, "波浪擦除(从左向右)"),
    Wave(D::Down, 3, "波浪擦除(从上向下)"),  // 150
};
// Adding a row without raising EffectCount, or the reverse, stops the build here.
static_assert(std::size(Table) == TPicShowEffects::EffectCount, "one row per style number");

}  // namespace

const TPicShowEffectRow& TPicShowEffectTable::At(int Style) {
  // Style 1 is row 0. There is no range check: Frame and Names keep Style within 1..EffectCount
  // before calling.
  return Table[Style - 1];
}

// Directions with a left part give -1 and those with a right part +1. Up and Down have no
// horizontal part and reach the final 0, as would any value outside the enum.
int TPicShowEffectTable::StepX(TPicShowDir Dir) {
  switch (Dir) {
    case D::Left:
    case D::UpLeft:
    case D::DownLeft:
      return -1;
    case D::Right:
    case D::UpRight:
    case D::DownRight:
      return 1;
    case D::Up:
    case D::Down:
      break;
  }
  return 0;
}

// The same scheme applies vertically, with screen y growing downwards. The Up directions give -1,
// the Down ones +1, and Left and Right 0.
int TPicShowEffectTable::StepY(TPicShowDir Dir) {
  switch (Dir) {
    case D::Up:
    case D::UpLeft:
    case D::UpRight:
      return -1;
    case D::Down:
    case D::DownLeft:
    case D::DownRight:
      return 1;
    case D::Left:
    case D::Right:
      break;
  }
  return 0;
}

// Shares run from 0 to 1, starting at the top-left corner, so TopRight is (1, 0). Center leaves
// the switch and gets the (0.5, 0.5) at the end.
QPointF TPicShowEffectTable::Place(TPicShowAnchor Anchor) {
  switch (Anchor) {
    case A::Center:
      break;
    case A::TopLeft:
      return {0, 0};
    case A::TopRight:
      return {1, 0};
    case A::BottomLeft:
      return {0, 1};
    case A::BottomRight:
      return {1, 1};
    case A::TopCenter:
      return {0.5, 0};
    case A::BottomCenter:
      return {0.5, 1};
    case A::LeftCenter:
      return {0, 0.5};
    case A::RightCenter:
      return {1, 0.5};
  }
  return {0.5, 0.5};
}
