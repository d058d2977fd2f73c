#pragma once

#include <QString>

// The controller's last kind of command.
enum class TWorkState { mIdle = 0, mFlipingPage = 1, mFlipingPic = 2, mSelectingImage = 3 };
enum class TImageMoveDirection { vLeft = 0, vRight = 1 };
enum class TFlipPageState { mNextPage = 0, mPreviousPage = 1 };

// One of the seven thumbnail slots of the image browse bar. Id names the
// frame's panel the item always drives; Index is the slot the panel sits in
// now (items change slots at the end of a slide).
struct TViewImageBarItem {
  static constexpr int NoMediaIndex = -1;
  static constexpr int FinalSignMediaIndex = -2;

  int Id = 0;
  int Index = 0;
  // The picture shown; NoMediaIndex none, FinalSignMediaIndex the end sign.
  int MediaIndex = NoMediaIndex;
  QString ImagePath;

  bool IsFinalSignImage() const { return MediaIndex == FinalSignMediaIndex; }
};
