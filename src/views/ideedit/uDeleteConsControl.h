#pragma once

#include <memory>
#include <vector>

#include "tessel/TesselHost.h"
#include "views/ideedit/uEditMediaContext.h"

class TDesignedMedia;
class TDesignedObject;
class TMediaSafeStopObject;
class TStopObjectsManager;

// Deletes the selected media: they are asked to stop through a stop
// coordinator, and once all have stopped they are unbound from the layout
// library and removed from their page.
//
// The deletion works on its own copy of the selection taken when the
// command starts, by designed-object identity; the library's list changes
// with every request, and a media can be gone (page change, new project)
// before the stop completes. Until the deletion ends, further deletions are
// ignored and the media being deleted cannot become current.
class TDeleteConsControl {
 public:
  explicit TDeleteConsControl(const TEditMediaContext& aContext);
  ~TDeleteConsControl();
  TDeleteConsControl(const TDeleteConsControl&) = delete;
  TDeleteConsControl& operator=(const TDeleteConsControl&) = delete;

  // The "删除" menu items: the library answers with its delete request.
  void ShortCutKey_Delete();
  // The library's delete request with its selection.
  void Execute(const tessel::TDesignedMediaList& aActiveDesignedMediaList);

  bool IsRepeatExecute() const { return FIsRepeatExecute; }
  // Whether this designed media belongs to the deletion that runs.
  bool IsBeingDeleted(const TDesignedMedia* aDesignedMedia) const;

  // The items of the running deletion (identities only: never dereferenced
  // before they are found again in the current page's list).
  std::vector<TDesignedObject*> ActiveDesignedMediaList;
  std::weak_ptr<TStopObjectsManager> StopObjectsManager;

 private:
  void OnAllObjectsStopped();
  void Finish();

  // Held for every item of ActiveDesignedMediaList: while the deletion
  // holds it, no later item can carry the same stop object, so an item found
  // again at the same address with the same stop object is the same item.
  std::vector<std::shared_ptr<TMediaSafeStopObject>> FStopObjects;

  const TEditMediaContext& FContext;
  bool FIsRepeatExecute = false;
  bool FCursorOverridden = false;
  // Lets a completion that arrives after this object is gone do nothing.
  std::shared_ptr<TDeleteConsControl*> FSelfToken;
};
