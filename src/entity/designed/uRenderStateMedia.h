#pragma once

#include <QString>
#include <atomic>
#include <mutex>

#include "entity/designed/uDesignedMedia.h"
#include "entity/designed/uISampledMedia.h"
#include "entity/designed/uMediaRenderState.h"

class QImage;
class TVideoFrameMedia;

// The base of every designed media that draws into frames. It keeps the
// media's render state and implements the sampler's side, so a media only
// says what its snapshot needs:
//
//   class TDesignedMedia_PIC : public TRenderStateMedia {
//     // GUI thread, whenever the picture changes:
//     //   UpdateRenderState([&](TMediaRenderState&) { FDrawBMP = prepared; });
//     void SampleContent(TVideoFrameMedia& S, const TMediaRenderState&) override {
//       SampleMedia(S, FDrawBMP);   // FDrawBMP is guarded by the render-state lock
//     }
//   };
//
// Rules: the face's widgets are read and written on the GUI thread only; anything
// Sample needs is copied into the render state (or into fields the media
// guards with LockRenderState()) on the GUI thread. Sample, IsVisible, the
// stacking order, the draw region and the layer's opacity answer from the
// render state alone, so the sampling thread never touches a widget.
class TRenderStateMedia : public TDesignedMedia, public ISampledMedia {
 public:
  TRenderStateMedia(TMediaObject* aMediaObject, QString aMediaFrameClassName);
  ~TRenderStateMedia() override;

  // ISampledMedia (sampling thread)
  QString MediaFrameClassName() const override { return FMediaFrameClassName; }
  bool IsVisible() const override;
  // Fills the common part of the snapshot (visible region, rectangles,
  // transparency, blend, border) and calls SampleContent, all under the
  // render-state lock. Does nothing once the media is safe-stopping.
  void Sample(TVideoFrameMedia& VideoFrameMedia) final;
  void ActiveMediaSampleEvent() override {}

  // TDesignedMedia
  ISampledMedia* AsSampledMedia() override { return this; }
  QRegion GetDrawRgn() const override;
  std::optional<int> StackingOrder(
      const std::function<int(const QWidget*)>& ZOrderOfCon) const override;
  bool HidesWhatLiesBelow() const override;
  void RefreshStackingOrder() override;
  void Show(bool IsSetVisible) override;
  void Hide() override;
  void SetVisible(bool Value) override;
  void SafeStop() override;
  bool IsSafeStopped() override { return SampleState.load() == 0; }

  // 1 while a Sample runs.
  std::atomic<int> SampleState{0};

  // A copy of the whole render state (tests, diagnostics).
  TMediaRenderState RenderState() const;

  // A move or resize of the controls refreshes the geometry; a restack makes
  // every media of the page re-read its place in the stacking order.
  void OnFaceMoved() override { RefreshRenderGeometry(); }
  void OnFaceRestacked() override { RestackPage(); }

 protected:
  // GUI thread: changes the render state under its lock.
  template <class TUpdate>
  void UpdateRenderState(TUpdate&& Update) {
    std::lock_guard lock(FRenderStateLock);
    Update(FRenderState);
  }
  [[nodiscard]] std::unique_lock<std::mutex> LockRenderState() const {
    return std::unique_lock<std::mutex>(FRenderStateLock);
  }

  // The render state follows the face's geometry and stacking from when it
  // is attached.
  void OnFaceAttached() override;
  // Without a design panel the media is placed from its model: BindRect and
  // the content rectangle in page pixels, stacked in list order.
  void PlaceWithoutControls(const QRect& aBindRect, const QRect& aMediaConRect);
  // Copies the controls' geometry into the render state (GUI thread); runs
  // by itself when a control moves, resizes or is restacked.
  void RefreshRenderGeometry();
  // Derives the render state from the geometry again (after a change that
  // OnRenderGeometry depends on, such as the border).
  void RefreshRenderState();
  // Called under the render-state lock (GUI thread) after BindRect changed:
  // derive what follows from it. The base makes the content fill BindRect
  // when it has no controls of its own and covers BindRect; the frame lays
  // the content inside the border, paints the border and leaves the
  // see-through ring of a wide line border out of the covered area.
  virtual void OnRenderGeometry(TMediaRenderState& State);
  // The transparency and blend the clipping pass and the snapshot see.
  void SetRenderLook(bool aIsTransparent, std::int32_t aBlendVal);

  // The media's own part of the snapshot, with the render-state lock held
  // (so it may read fields guarded by it) and MediaRect, MediaRgn set.
  virtual void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) = 0;
  // For media that draw a prepared bitmap: the snapshot takes it at
  // MediaRect, clipped to the visible region.
  static void SampleMedia(TVideoFrameMedia& VideoFrameMedia, const QImage& DrawBMP);

 private:
  void SampleBorder(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) const;
  // Every media of the page re-reads its stacking place (a control was
  // raised or lowered).
  void RestackPage();

  const QString FMediaFrameClassName;
  mutable std::mutex FRenderStateLock;
  TMediaRenderState FRenderState;  // under FRenderStateLock
};
