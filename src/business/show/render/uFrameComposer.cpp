/*
 * Composes a page frame in two phases: under the page's list lock it resolves the size and
 * snapshots each visible media, then it renders the snapshots onto black after the lock is
 * released.
 */
#include "business/show/render/uFrameComposer.h"

#include <memory>
#include <vector>

#include "entity/designed/uISampledMedia.h"
#include "entity/designed/uISampledPage.h"

QImage TFrameComposer::ComposePage(ISampledPage& Page, const TVideoFrameMediaRegistry& Registry,
                                   QSize FrameSize) {
  std::vector<std::unique_ptr<TVideoFrameMedia>> snapshots;
  {
    auto listLock = Page.LockDesignedObjectList();
    if (FrameSize.isEmpty()) FrameSize = Page.GetVideoDCRect().size();
    for (ISampledMedia* media : Page.GetDrawMediaList()) {
      if (!media || !media->IsVisible()) continue;
      auto snapshot = Registry.CreateInstance(media->MediaFrameClassName().toStdString());
      if (!snapshot) continue;  // a media whose snapshot class is unknown draws nothing
      media->Sample(*snapshot);
      snapshots.push_back(std::move(snapshot));
    }
  }
  // When neither the caller nor the page gives a size, a null image is returned, which the render
  // command reports as an empty frame surface.
  if (FrameSize.isEmpty()) return {};
  QImage frame(FrameSize, QImage::Format_RGB32);
  frame.fill(Qt::black);
  for (auto& snapshot : snapshots) snapshot->Render(frame);
  return frame;
}
