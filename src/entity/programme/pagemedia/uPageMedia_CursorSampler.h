#pragma once

#include <QString>

#include "entity/designed/uISampledMedia.h"

class TScenePageManager;

// The render engine's cursor hook (its SampleSet.CursorMedia): on every
// tick, the current page's presentation cursor and the pointer position
// kept by the GUI thread go into the frame's cursor snapshot
// (TVideoFramePageMedia_Cursor).
//
// Runs on the sampling thread under the sample lock, which every change of
// the current page holds; the cursor's own state is read through its
// mutex-guarded copy, never from the widgets.
class TPageMedia_CursorSampler : public ISampledMedia {
 public:
  explicit TPageMedia_CursorSampler(TScenePageManager& aManager) : Manager(aManager) {}

  QString MediaFrameClassName() const override;
  // Whether there is a page whose cursor could show.
  bool IsVisible() const override;
  void Sample(TVideoFrameMedia& VideoFrameMedia) override;
  void ActiveMediaSampleEvent() override {}

 private:
  TScenePageManager& Manager;
};
