/*
 * Keeps a lock-guarded copy of a designed media's look, so the sampling thread can build frame
 * snapshots without touching widgets. GUI-side calls first do the base work and then write the
 * matching fields through UpdateRenderState. The sampling-side queries and Sample only read that
 * copy under the same lock. Sample fills the shared snapshot fields, then adds the subclass's
 * content, then the border.
 */
#include "entity/designed/uRenderStateMedia.h"

#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uMediaObject.h"
#include "entity/designed/uVideoFrameMedia.h"

namespace {
// Clears SampleState on every way out of Sample.
class TSampleStateGuard {
 public:
  // SampleState is 1 while a Sample runs, and IsSafeStopped reads it, so a stop also waits for a
  // sample that returns early.
  explicit TSampleStateGuard(std::atomic<int>& aState) : FState(aState) { FState = 1; }
  ~TSampleStateGuard() { FState = 0; }
  TSampleStateGuard(const TSampleStateGuard&) = delete;
  TSampleStateGuard& operator=(const TSampleStateGuard&) = delete;

 private:
  std::atomic<int>& FState;
};
}  // namespace

TRenderStateMedia::TRenderStateMedia(TMediaObject* aMediaObject, QString aMediaFrameClassName)
    : TDesignedMedia(aMediaObject), FMediaFrameClassName(std::move(aMediaFrameClassName)) {}

TRenderStateMedia::~TRenderStateMedia() {
  DetachFace();
}

bool TRenderStateMedia::IsVisible() const {
  std::lock_guard lock(FRenderStateLock);
  return FRenderState.Visible && !FRenderState.IsSafeStopping;
}

TMediaRenderState TRenderStateMedia::RenderState() const {
  std::lock_guard lock(FRenderStateLock);
  return FRenderState;
}

QRegion TRenderStateMedia::GetDrawRgn() const {
  std::lock_guard lock(FRenderStateLock);
  return FRenderState.DrawRgn;
}

std::optional<int> TRenderStateMedia::StackingOrder(
    const std::function<int(const QWidget*)>&) const {
  std::lock_guard lock(FRenderStateLock);
  // The callback is not needed, because ZOrder was already copied from the face on the GUI thread.
  if (!FRenderState.IsPlaced) return std::nullopt;
  return FRenderState.ZOrder;
}

bool TRenderStateMedia::HidesWhatLiesBelow() const {
  std::lock_guard lock(FRenderStateLock);
  // Only an opaque, unblended, visible media hides the layers below it; any nonzero BlendVal lets
  // them show through.
  return !FRenderState.IsTransparent && FRenderState.BlendVal == 0 && FRenderState.Visible;
}

void TRenderStateMedia::Show(bool IsSetVisible) {
  TDesignedMedia::Show(IsSetVisible);
  if (IsSetVisible) UpdateRenderState([](TMediaRenderState& S) { S.Visible = true; });
}

void TRenderStateMedia::Hide() {
  TDesignedMedia::Hide();
  UpdateRenderState([](TMediaRenderState& S) { S.Visible = false; });
}

void TRenderStateMedia::SetVisible(bool Value) {
  TDesignedMedia::SetVisible(Value);
  UpdateRenderState([Value](TMediaRenderState& S) { S.Visible = Value; });
}

void TRenderStateMedia::SafeStop() {
  TDesignedMedia::SafeStop();
  UpdateRenderState([](TMediaRenderState& S) { S.IsSafeStopping = true; });
}

void TRenderStateMedia::SetRenderLook(bool aIsTransparent, std::int32_t aBlendVal) {
  IsTransparent = aIsTransparent;
  BlendVal = aBlendVal;
  UpdateRenderState([&](TMediaRenderState& S) {
    S.IsTransparent = aIsTransparent;
    S.BlendVal = aBlendVal;
  });
}

void TRenderStateMedia::OnFaceAttached() {
  UpdateRenderState([](TMediaRenderState& S) { S.IsPlaced = true; });
  // IsPlaced is set first, so StackingOrder answers with ZOrder 0 until RefreshStackingOrder
  // writes the face's own index.
  RefreshRenderGeometry();
  RefreshStackingOrder();
}

void TRenderStateMedia::RefreshRenderState() {
  // With a face, the geometry comes fresh from its controls. Without one, the stored BindRect is
  // kept and only what OnRenderGeometry derives from it is rebuilt.
  if (Face()) {
    RefreshRenderGeometry();
    return;
  }
  UpdateRenderState([this](TMediaRenderState& S) { OnRenderGeometry(S); });
}

void TRenderStateMedia::PlaceWithoutControls(const QRect& aBindRect, const QRect& aMediaConRect) {
  UpdateRenderState([&](TMediaRenderState& S) {
    S.IsPlaced = true;
    S.ZOrder = 0;
    S.BindRect = aBindRect;
    S.MediaConRect = aMediaConRect;
    OnRenderGeometry(S);
  });
}

void TRenderStateMedia::RefreshRenderGeometry() {
  IMediaFace* face = Face();
  if (!face) return;
  const QRect bindRect = face->BindRect();
  const QRect mediaConRect = face->MediaConRect();
  UpdateRenderState([&](TMediaRenderState& S) {
    S.BindRect = bindRect;
    S.MediaConRect = mediaConRect;
    OnRenderGeometry(S);
  });
}

void TRenderStateMedia::OnRenderGeometry(TMediaRenderState& State) {
  // The base covers the whole BindRect; an override may leave see-through parts out.
  State.DrawRgn = QRegion(State.BindRect);
}

void TRenderStateMedia::RefreshStackingOrder() {
  IMediaFace* face = Face();
  if (!face) return;
  const int zOrder = face->StackingIndex();
  UpdateRenderState([zOrder](TMediaRenderState& S) { S.ZOrder = zOrder; });
}

void TRenderStateMedia::RestackPage() {
  // Restacking one control can change the order of every media on the page, so the whole list
  // re-reads its places. Without a page list, only this media refreshes.
  IMediaPage* page = MediaObject ? MediaObject->MediaPage : nullptr;
  TDesignedObjectList* list = page ? page->DesignedObjects() : nullptr;
  if (!list) {
    RefreshStackingOrder();
    return;
  }
  list->RefreshStackingOrder();
}

void TRenderStateMedia::Sample(TVideoFrameMedia& VideoFrameMedia) {
  TSampleStateGuard sampling(SampleState);
  std::lock_guard lock(FRenderStateLock);
  // A safe-stopping media leaves the snapshot's fields as the last sample set them.
  if (FRenderState.IsSafeStopping) return;
  const TMediaRenderState& state = FRenderState;
  // ClipRgn is written by the clipping pass, which runs on this thread under
  // the designed-object list's lock, like this call.
  VideoFrameMedia.MediaRgn = ClipRgn;
  VideoFrameMedia.MediaRect = state.MediaConRect;
  // _MediaRgn is ClipRgn in content coordinates: with MediaConRect at (100,50), the clip point
  // (120,60) becomes (20,10).
  VideoFrameMedia._MediaRgn = ClipRgn.translated(-state.MediaConRect.topLeft());
  VideoFrameMedia.EnableMediaFrame = state.EnableMediaFrame;
  VideoFrameMedia.IsTransparent = state.IsTransparent;
  VideoFrameMedia.BlendVal = state.BlendVal;
  SampleContent(VideoFrameMedia, state);
  SampleBorder(VideoFrameMedia, state);
}

void TRenderStateMedia::SampleMedia(TVideoFrameMedia& VideoFrameMedia, const QImage& DrawBMP) {
  // Shared, not copied: the GUI thread replaces its bitmap instead of
  // painting into it.
  VideoFrameMedia.MeadiaBMP = DrawBMP;
}

void TRenderStateMedia::SampleBorder(TVideoFrameMedia& VideoFrameMedia,
                                     const TMediaRenderState& State) const {
  VideoFrameMedia.BorderRect = State.BindRect;
  QRegion visibleBorder;
  // The visible border is the clipped area outside the content, limited to the border's painted
  // part, which is moved from BindRect coordinates into page pixels.
  if (State.EnableMediaFrame && !State.BorderBmp.isNull())
    visibleBorder = ClipRgn.subtracted(QRegion(State.MediaConRect))
                        .intersected(State.BorderRgn.translated(State.BindRect.topLeft()));
  // When no border is visible, all three border fields are cleared, because cached snapshots are
  // reused and would otherwise keep an old border.
  if (visibleBorder.isEmpty()) {
    VideoFrameMedia.BorderRgn = QRegion();
    VideoFrameMedia._BorderRgn = QRegion();
    VideoFrameMedia.BorderBMP = QImage();
    return;
  }
  VideoFrameMedia.BorderRgn = visibleBorder;
  VideoFrameMedia._BorderRgn = visibleBorder.translated(-State.BindRect.topLeft());
  VideoFrameMedia.BorderBMP = State.BorderBmp;
}
