#pragma once

#include <QImage>
#include <QString>
#include <memory>

#include "entity/designed/uMediaFrame.h"

class TMediaObject_PIC;

// The picture media on the page: its picture in a frame (on the design
// panel, the face's picture control), and the picture prepared at content
// size for frames. Without a design panel only the prepared picture and the
// border exist.
class TDesignedMedia_PIC : public TMediaFrame {
 public:
  explicit TDesignedMedia_PIC(TMediaObject_PIC* aMediaObject);
  ~TDesignedMedia_PIC() override;

  void RefreshMedia() override;
  void UpdatePosition() override;
  // Applies the model's picture, display style, transparency and blend.
  void ShowPic();
  // Prepares the picture at content size for frames.
  void SetDrawBMP();

  TMediaObject_PIC* const Model;
  int CurrentSizeModel = 0;
  int PicWidthOnAutoModel = 0;
  int PicHeightOnAutoMode = 0;
  // The picture as loaded (null: missing, undecodable or too large).
  const QImage& Picture() const { return FPicture; }
  // What the last load refused, for the user; empty after a good load.
  QString LastLoadError() const { return FLastLoadError; }

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;
  // The content was laid out again at another size: prepare the picture anew.
  void OnFaceResized() override { SetDrawBMP(); }

 private:
  void LoadPicture();
  void ReportOnce(const QString& Path, const QString& Error);

  QImage FPicture;
  QImage FDrawBMP;  // under the render-state lock
  QString FLastLoadError;
  QString FReportedPath;
};
