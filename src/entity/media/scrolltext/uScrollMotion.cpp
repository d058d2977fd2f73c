#include "entity/media/scrolltext/uScrollMotion.h"

#include <cstdlib>

int TScrollMotion::Next(int Pos) const {
  if (Step == 0) return Pos;
  switch (Direct) {
    case sdRight:
      Pos += Step;
      if (Pos > 0 && Pos > ClientWidth) Pos = 1 - TxtWidth;
      break;
    case sdUp:
      Pos -= Step;
      if (Pos < 0 && std::abs(Pos) > TxtHeight) Pos = ClientHeight - 1;
      break;
    case sdDown:
      Pos += Step;
      if (Pos > 0 && Pos > ClientHeight) Pos = 1 - TxtHeight;
      break;
    default:
      Pos -= Step;
      if (Pos < 0 && std::abs(Pos) > TxtWidth) Pos = ClientWidth - 1;
      break;
  }
  return Pos;
}

int TScrollMotion::PositionAfter(std::int64_t Steps) const {
  if (Step == 0 || Steps <= 0) return 0;
  // The walk from 0 reaches the restart position after a first lap; from
  // there it repeats with a fixed period, so long plays cost one lap.
  const int restart = Next(Direct == sdLeft || Direct == sdUp ? -(1 << 30) : (1 << 30));
  int pos = 0;
  std::int64_t done = 0;
  while (done < Steps) {
    pos = Next(pos);
    ++done;
    if (pos == restart) break;
  }
  if (done == Steps) return pos;
  // pos == restart now: measure one lap.
  std::int64_t lap = 0;
  int probe = restart;
  do {
    probe = Next(probe);
    ++lap;
  } while (probe != restart && lap < (1 << 24));
  std::int64_t rest = (Steps - done) % lap;
  while (rest-- > 0) pos = Next(pos);
  return pos;
}
