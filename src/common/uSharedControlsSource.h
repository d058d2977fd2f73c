#pragma once

#include <memory>

class IPubConList;
class TSystemParameter;

// The window that owns the shared controls makes the registry of them when
// the program's object tree is built; without a window the public layer
// uses a registry with no controls.
class ISharedControlsSource {
 public:
  virtual ~ISharedControlsSource() = default;
  virtual std::shared_ptr<IPubConList> CreatePubConList(TSystemParameter* Settings) = 0;
};
