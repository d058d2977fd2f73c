#pragma once

#include "uLayOutCon.h"

namespace tessel {

class TSystem;

// The library's operation layer: one TLayOutCon.
class TOperation {
 public:
  explicit TOperation(TSystem& aSys) : FLayOutCon(aSys) {}
  TLayOutCon& LayOutCon() { return FLayOutCon; }

 private:
  TLayOutCon FLayOutCon;
};

}  // namespace tessel
