#pragma once

#include <memory>

#include "common/params/uIPubConList.h"
#include "common/params/uSystemParameter.h"

class ISharedControlsSource;

// Settings and the registry of the main window's shared controls.
class TPublicParameter {
 public:
  explicit TPublicParameter(ISharedControlsSource* mainWindow);
  ~TPublicParameter();

  // The registry lives as long as an interface reference to it exists.
  std::shared_ptr<IPubConList> _IPubConList;
  std::unique_ptr<TSystemParameter> SystemParameter;
};
