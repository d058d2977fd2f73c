#pragma once

#include <memory>

#include "common/components/exception/uException.h"
#include "common/components/sound/uACSSoundSpectrum.h"
#include "common/components/uCloseSystem.h"
#include "common/components/uLoadProjectPrompt.h"

// The program-wide utility components, created in a fixed order and freed in
// the reverse order.
class TPublicComponent {
 public:
  TPublicComponent();
  ~TPublicComponent();

  std::unique_ptr<TException> FException;
  std::unique_ptr<TCloseSystem> CloseSystem;
  std::unique_ptr<TLoadProjectPrompt> LoadProjectPrompt;
  // Listens to the sound input while a show runs (spectrum, level meters).
  std::unique_ptr<TACSSoundSpectrum> ACSSoundSpectrum;
};
