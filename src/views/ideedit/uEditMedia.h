#pragma once

#include <memory>

#include "views/ideedit/uChangeConsPositionByDrag.h"
#include "views/ideedit/uDeleteConsControl.h"
#include "views/ideedit/uEditMediaContext.h"
#include "views/ideedit/uIDEMessage.h"
#include "views/ideedit/uLockDesignPanel.h"
#include "views/ideedit/uSelectMediaControl.h"
#include "views/ideedit/uSetMediaZOrder.h"
#include "views/ideedit/uShowConsControl.h"

class TApplicationEvents;
class TDesignUndo;

// Design-time editing: answers what the layout library reports through the
// media module and the designed-object manager (selection, moves, delete
// requests) and carries out the editing commands of the main window. It
// connects itself to the two entity objects on construction and detaches
// on destruction, so the entity layer may outlive it.
class TEditMedia {
 public:
  TEditMedia(TEditMediaContext aContext, TApplicationEvents* apeIDEMessage,
             TIDEMessage::TLinks aIDEMessageLinks);
  ~TEditMedia();
  TEditMedia(const TEditMedia&) = delete;
  TEditMedia& operator=(const TEditMedia&) = delete;

  const TEditMediaContext& Context() const { return FContext; }

  // Switches off (nesting) both the layout library's and the host's hooks
  // for the span of a long operation.
  void DisableHandleMessage();
  void EnableHandleMessage();

  // The edit commands of the menus, each one step of the undo stack.
  void BringToFront();
  void SendToBack();
  void HideSelectedMedia();
  void HideAll();
  void ShowAll();

  std::unique_ptr<TSelectMediaControl> SelectMediaControl;
  std::unique_ptr<TChangeConsPositionByDrag> ChangeConsPositionByDrag;
  std::unique_ptr<TDeleteConsControl> DeleteConsControl;
  std::unique_ptr<TSetMediaZOrder> SetMediaZOrder;
  std::unique_ptr<TIDEMessage> IDEMessage;
  std::unique_ptr<TShowConsControl> ShowConsControl;
  std::unique_ptr<TLockDesignPanel> LockDesignPanel;
  std::unique_ptr<TDesignUndo> Undo;

 private:
  void Attach();
  void Detach();
  // The reported list without the media of a deletion that runs.
  tessel::TDesignedMediaList WithoutDeleted(const tessel::TDesignedMediaList& aList) const;
  void SelectDesignPanel();
  // The layout library's report that the selection moved or was resized.
  void ChangeConPositionByDrag(const tessel::TDesignedMediaList& aList);

  TEditMediaContext FContext;
};
