#pragma once

#include <memory>

#include "common/components/uPublicComponent.h"
#include "common/params/uPublicParameter.h"

class ISharedControlsSource;

// The public layer: settings, the shared control registry and the
// program-wide utility components.
class TPublic {
 public:
  explicit TPublic(ISharedControlsSource* mainWindow);
  ~TPublic();

  TPublicParameter* PubParameter() const { return FPubParameter.get(); }

  std::unique_ptr<TPublicParameter> FPubParameter;
  std::unique_ptr<TPublicComponent> PublicComponent;
};
