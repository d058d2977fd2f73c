/*
 * Fills each frame's cursor snapshot from the current designed page and the shared cursor list.
 * Sample first resets the snapshot, so any early return leaves a frame that draws nothing, then
 * copies the page cursor's sampled state and the pointer position.
 */
#include "entity/programme/pagemedia/uPageMedia_CursorSampler.h"

#include "entity/programme/pagemedia/uVideoFramePageMedia_Cursor.h"
#include "entity/programme/uScenePageManager.h"

QString TPageMedia_CursorSampler::MediaFrameClassName() const {
  return QString::fromLatin1(TVideoFramePageMedia_Cursor::csClassName);
}

bool TPageMedia_CursorSampler::IsVisible() const {
  return Manager.CurrentDesignedPage != nullptr && Manager.PageMedia_CursorList != nullptr;
}

void TPageMedia_CursorSampler::Sample(TVideoFrameMedia& VideoFrameMedia) {
  // Frames of any other class are left untouched.
  auto* snapshot = dynamic_cast<TVideoFramePageMedia_Cursor*>(&VideoFrameMedia);
  if (!snapshot) return;
  snapshot->IsCursorState = false;
  snapshot->CursorIndex = 0;
  snapshot->Picture = {};
  TScenePage* page = Manager.CurrentDesignedPage;
  TPageMedia_CursorList* list = Manager.PageMedia_CursorList.get();
  if (!page || !list) return;
  const TPageMedia_Cursor::TSampledState state = page->PageMedia->FPageMedia_Cursor.SampledState();
  snapshot->CursorPos = list->Pointer.Position();
  snapshot->CursorIndex = state.CursorIndex;
  snapshot->IsCursorState = state.IsCursorState;
  // The picture is fetched only while the cursor is active; otherwise it stays null.
  if (state.IsCursorState) snapshot->Picture = list->GetCursorPicture(state.CursorIndex);
}
