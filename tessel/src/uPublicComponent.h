#pragma once

#include "uDrawDashDotRect_DrawFocusRect.h"
#include "uException.h"
#include "uInputState.h"
#include "uScreenCursor.h"

#include <QPointer>
#include <QWidget>

#include <memory>

namespace tessel {

// What the library shares as an application: the host's main window (owner of
// message boxes), the error reporter, the outline drawer, the input state and
// the screen cursor.
class TPublicComponent {
 public:
  TPublicComponent(QWidget* AHandle, std::unique_ptr<IInputState> aInputState);

  QWidget* ApplicationHandle() const { return FApplicationHandle; }
  TException& Exception() { return FException; }
  TDrawDashDotRect_DrawFocusRect& DrawDashDotRect() { return FDrawDashDotRect; }
  IInputState& InputState() { return *FInputState; }
  TScreenCursor& ScreenCursor() { return FScreenCursor; }

 private:
  QPointer<QWidget> FApplicationHandle;
  TException FException;
  TDrawDashDotRect_DrawFocusRect FDrawDashDotRect;
  std::unique_ptr<IInputState> FInputState;
  TScreenCursor FScreenCursor;
};

}  // namespace tessel
