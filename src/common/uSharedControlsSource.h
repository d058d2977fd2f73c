#pragma once

class TPubConList;

// The window that owns the shared controls fills the registry with them.
class ISharedControlsSource {
 public:
  virtual ~ISharedControlsSource() = default;
  virtual void FillPubConList(TPubConList& list) = 0;
};
