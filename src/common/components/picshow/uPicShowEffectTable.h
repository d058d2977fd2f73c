#pragma once

#include <QPointF>

// The transitions as data: every style number is one row holding its family,
// the family's parameters and its name, so a number, its drawing and its name
// cannot drift apart.

// The way a reveal edge travels or a picture moves.
enum class TPicShowDir { Left, Right, Up, Down, UpLeft, UpRight, DownLeft, DownRight };

// A point of the picture a shape grows from or a hand turns around.
enum class TPicShowAnchor {
  Center,
  TopLeft,
  TopRight,
  BottomLeft,
  BottomRight,
  TopCenter,
  BottomCenter,
  LeftCenter,
  RightCenter
};

enum class TPicShowShape { Rect, Circle, Diamond, Cross };

enum class TPicShowFamily {
  // Reveals: every pixel switches from From to To at its own moment.
  Wipe,          // Dir; Feather for a soft edge
  BarnDoor,      // Vertical: the doors part up/down; Forward: opening
  DiagonalDoor,  // Vertical: the rising diagonal instead of the falling one
  Blinds,        // Vertical slats; Count slats; Mode: FromStart or FromMiddle
  Comb,          // Vertical teeth; Count teeth, neighbours wipe from opposite sides
  Checker,       // Vertical: cells fill downwards; Count cells per side
  RandomBlocks,  // Count columns, Rows rows, shown in an order fixed per style
  Dissolve,      // Count: grain in pixels
  Iris,          // Shape, Anchor; Forward: grows from the anchor, else closes on it
  Clock,         // Anchor of the pivot; Count blades (centre only); Forward: clockwise
  Swirl,         // Count turns; Forward: clockwise
  Spiral,        // Count columns, Rows rows; Forward: clockwise; Mode: Inward or Outward
  Snake,         // Vertical lanes; Count lanes
  Strips,        // Vertical: rising diagonal; Count strips
  SawTooth,      // Dir (axis-aligned); Count teeth
  Wave,          // Dir (axis-aligned); Count waves
  // Motions: the pictures move, are scaled or blended as a whole.
  Push,       // Dir: both pictures move
  SlideIn,    // Dir: To moves in over From
  SlideOut,   // Dir: From moves away from over To
  Split,      // Vertical: halves part up/down; Forward: From parts, else To closes in
  Zoom,       // Mode (ToGrows, FromShrinks, ToGrowsFading); Anchor
  Stretch,    // Vertical; Mode: FromStart, FromMiddle or FromEnd
  Squeeze,    // Dir: To is stretched in while From is squeezed out
  Interlace,  // Vertical bands; Count bands sliding in from alternate sides
  Fade,       // Mode: CrossFade, ThroughBlack or ThroughWhite
  Pixelate,   // Mode Through: From coarsens, then To sharpens; Blend: both coarse while blending
};

// The values of TPicShowEffectRow::Mode, per family.
namespace PicShowMode {
enum : int { FromStart = 0, FromMiddle = 1, FromEnd = 2 };         // Blinds, Stretch
enum : int { Outward = 0, Inward = 1 };                            // Spiral
enum : int { ToGrows = 0, FromShrinks = 1, ToGrowsFading = 2 };    // Zoom
enum : int { CrossFade = 0, ThroughBlack = 1, ThroughWhite = 2 };  // Fade
enum : int { Through = 0, Blend = 1 };                             // Pixelate
}  // namespace PicShowMode

struct TPicShowEffectRow {
  TPicShowFamily Family = TPicShowFamily::Fade;
  TPicShowDir Dir = TPicShowDir::Right;
  TPicShowAnchor Anchor = TPicShowAnchor::Center;
  TPicShowShape Shape = TPicShowShape::Rect;
  bool Vertical = false;
  bool Forward = true;
  int Count = 0;
  int Rows = 0;
  int Mode = 0;
  // Width of a soft edge, as a share of the reveal's course; 0 is a hard edge.
  double Feather = 0;
  const char* Name = "";  // UTF-8
};

class TPicShowEffectTable {
 public:
  // Style 1..TPicShowEffects::EffectCount; the caller checks the range.
  static const TPicShowEffectRow& At(int Style);

  // Dir as steps along x (-1 left, 1 right) and y (-1 up, 1 down).
  static int StepX(TPicShowDir Dir);
  static int StepY(TPicShowDir Dir);
  // Where Anchor lies, as shares of the picture's width and height.
  static QPointF Place(TPicShowAnchor Anchor);
};
