#pragma once

#include <QImage>

#include "entity/designed/uRenderStateMedia.h"

class TMediaObject_WhiteBoard;

// The page's background: its colour, or its picture stretched over the
// page. It has no frame and no control of its own; on a design panel it
// paints the page container.
class TDesignedMedia_WhiteBoard : public TRenderStateMedia {
 public:
  explicit TDesignedMedia_WhiteBoard(TMediaObject_WhiteBoard* aMediaObject);

  void RefreshMedia() override;
  void UpdatePosition() override;
  // Loads the background picture at page size (a missing or unreadable file
  // leaves the colour).
  void LoadFromFile(const QString& Path);

  TMediaObject_WhiteBoard* const Model;
  // The picture at page size; null in colour mode.
  QImage DestPic() const;

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;

 private:
  void PaintPageContainer();

  QImage FDestPic;                           // under the render-state lock
  std::int32_t FBackGroundColor = 0xFFFFFF;  // under the render-state lock
  QString FReportedPath;
};
