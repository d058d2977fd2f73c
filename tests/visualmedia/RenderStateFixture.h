#pragma once

// A scene page on a plain container widget (standing in for the design
// panel) whose media get a small designed face that keeps a render state:
// a one-colour rectangle on a real child control.

#include <QColor>
#include <QWidget>
#include <memory>

#include "entity/designed/uMediaObjectRegistry.h"
#include "entity/designed/uRenderStateMedia.h"
#include "entity/designed/uVideoFrameMedia.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"

namespace visualtest {

// The snapshot of a colour media: its colour over MediaRect, clipped.
class TColorSnapshot : public TVideoFrameMedia {
 public:
  TColorSnapshot() : TVideoFrameMedia(QStringLiteral("TVideoFrameMedia_TestColor")) {}
  void Render(QImage& VideoDCBMP) override;
  QColor Color;
};

class TColorStateMedia : public TRenderStateMedia {
 public:
  // With a container the media gets a control there; without, it is placed
  // from Rect alone.
  TColorStateMedia(TMediaObject* Media, QWidget* Container, const QRect& Rect, QColor aColor);

  void SetColor(QColor aColor) {
    UpdateRenderState([&](TMediaRenderState&) { FColor = aColor; });
  }
  void SetLook(bool Transparent, int Blend) { SetRenderLook(Transparent, Blend); }
  int SampleContentCalls = 0;

  QWidget* Con = nullptr;  // owned by the face

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState&) override;

 private:
  QColor FColor;  // under the render-state lock
};

class TRenderStatePage {
 public:
  explicit TRenderStatePage(bool OnDesignPanel = true);
  ~TRenderStatePage() { Pages.reset(); }

  TScenePage& Page() { return *Pages->CurrentDesignedPage; }
  // A picture item whose face is a colour media at Rect.
  TColorStateMedia& Add(const QRect& Rect, QColor Color);

  TMediaObjectRegistry Registry;
  std::unique_ptr<QWidget> Container;
  std::unique_ptr<TScenePageManager> Pages;
};

}  // namespace visualtest
