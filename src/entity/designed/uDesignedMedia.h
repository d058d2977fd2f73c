#pragma once

#include <QObject>
#include <QPointer>
#include <QRect>
#include <QRegion>
#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "entity/designed/uIMediaFace.h"
#include "entity/designed/uPlayState.h"

class ISampledMedia;
class QWidget;
class TMediaActPanelRegistry;
class TMediaObject;
namespace tessel {
class TLaidOutCon;
}

// The live face of a media on the design panel, as the programme model sees
// it: play state, visibility, safe stop and its controls (the face, made by
// the view layer; none without a design panel). The frame, regions and
// sampling belong to the concrete designed media, which derive from this
// class; the widgets belong to the face.
class TDesignedMedia {
 public:
  explicit TDesignedMedia(TMediaObject* aMediaObject) : MediaObject(aMediaObject) {}
  // A concrete media detaches its face and frees its action panel in its own
  // destructor, while what they call back is still there; this is the last
  // resort.
  virtual ~TDesignedMedia();
  TDesignedMedia(const TDesignedMedia&) = delete;
  TDesignedMedia& operator=(const TDesignedMedia&) = delete;

  TMediaObject* MediaObject;  // the owner
  TPlayState PlayState = TPlayState::Stopped;
  bool IsSafeStopping = false;
  // An opaque media (not transparent, not blended) hides what lies below it
  // in the output frame.
  bool IsTransparent = false;
  std::int32_t BlendVal = 0;  // 0 to 10
  // Whether the media can be switched to full screen (video and camera set it).
  bool EnableFullScreen = false;
  // The visible part of the media in the output frame, set by the clipping
  // pass under the designed-object list's lock.
  QRegion ClipRgn;
  // The layout library's handle of BindCon while it is bound (opaque).
  tessel::TLaidOutCon* LaidOutCon = nullptr;
  // Whether the layout library may resize the control by its handles.
  bool EnabledZoom = true;
  // Changes EnabledZoom and tells the layout library through the face.
  void SetEnabledZoom(bool Value) {
    EnabledZoom = Value;
    if (FFace) FFace->SetZoomable(Value);
  }

  virtual std::int32_t Play() {
    PlayState = TPlayState::Playing;
    return 0;
  }
  virtual std::int32_t Pause() {
    PlayState = TPlayState::Paused;
    return 0;
  }
  virtual std::int32_t Stop() {
    PlayState = TPlayState::Stopped;
    return 0;
  }
  virtual std::int32_t Reset() { return 0; }

  // Re-applies the media object's fields to the controls.
  virtual void RefreshMedia() {}
  // Copies the bound control's geometry back into the media object.
  virtual void UpdatePosition() {}
  virtual void Show(bool IsSetVisible) {
    if (IsSetVisible) FVisible = true;
  }
  virtual void Hide() { FVisible = false; }
  bool Visible() const { return FVisible; }
  virtual void SetVisible(bool Value) { FVisible = Value; }

  // The media's controls on the design panel; nullptr without them.
  IMediaFace* Face() const { return FFace.get(); }
  // The control registered with the layout library; nullptr while there is
  // none (always so without a design panel).
  QWidget* BindCon() const { return FFace ? FFace->BindCon() : nullptr; }
  // The bound control's rectangle on the page (empty without a face).
  QRect ControlRect() const { return FFace ? FFace->BindRect() : QRect(); }
  void PlaceControl(const QRect& Rect) {
    if (FFace) FFace->SetBindRect(Rect);
  }
  void RaiseControl() {
    if (FFace) FFace->Raise();
  }
  void SetControlVisible(bool Value) {
    if (FFace) FFace->SetVisible(Value);
  }

  // The face reports what the user did to the controls (GUI thread).
  virtual void OnFaceMoved() {}
  virtual void OnFaceRestacked() {}
  // The content was laid out again inside the bound control.
  virtual void OnFaceResized() {}
  // The area the media covers on the page (normally the bound control's
  // rectangle minus the transparent parts of its border).
  virtual QRegion GetDrawRgn() const { return {}; }

  // The media's place in the page's stacking order, bottom first, or nullopt
  // when it has none. The base asks where the bound control lies (GUI thread
  // only); media that keep a render state answer from it, so that the
  // sampling thread never reads a widget.
  virtual std::optional<int> StackingOrder(
      const std::function<int(const QWidget*)>& ZOrderOfCon) const {
    QWidget* con = BindCon();
    if (!con) return std::nullopt;
    return ZOrderOfCon(con);
  }
  // Whether the media hides what lies below it in the output frame: opaque
  // (neither colour-keyed nor blended) and visible.
  virtual bool HidesWhatLiesBelow() const { return !IsTransparent && BlendVal == 0 && Visible(); }
  // The face the render engine samples; nullptr for a media that draws
  // nothing into frames.
  virtual ISampledMedia* AsSampledMedia() { return nullptr; }
  // Re-reads the media's place in the stacking order after the page's
  // controls were restacked (GUI thread).
  virtual void RefreshStackingOrder() {}

  virtual bool IsEnableFullScreen() const { return EnableFullScreen; }

  virtual void SafeStop() { IsSafeStopping = true; }
  virtual bool IsSafeStopped() { return true; }

  // The action panel: the class the media is worked with by hand in the
  // main window's action area (empty: none), and the panel while it exists.
  // The panel is owned here; the action area is its parent as well and may
  // free it first when the window closes, which the guard notices.
  QString MediaActPanelClassName;
  QPointer<QObject> MediaActPanel;
  // Makes the panel of MediaActPanelClassName on pnlMediaAct (a panel held
  // before goes first); nothing without a name, a registered class or an
  // action area.
  virtual void CreateMediaActPanel(const TMediaActPanelRegistry& Registry, QWidget* pnlMediaAct);
  virtual void FreeMediaActPanel();
  // Hands this media to the panel (IMediaActPanel::SetDesignedMedia).
  virtual void UpdateMediaActPanel();
  virtual void SelectMediaActPanel() {}

  // Expires when the media is destroyed: lets holders that do not own it
  // (the action-panel manager) tell that it is gone.
  std::weak_ptr<const void> LifeToken() const { return FLifeToken; }

 protected:
  // Takes the controls the view layer made for this media (nullptr: none).
  void AttachFace(std::unique_ptr<IMediaFace> aFace) {
    FFace = std::move(aFace);
    if (FFace) OnFaceAttached();
  }
  // Frees the controls; the face calls nothing back from then on.
  void DetachFace() { FFace.reset(); }
  // Asks the page's face registry for this media's controls; nullptr when
  // the page is on no design panel or the kind has no face.
  std::unique_ptr<IMediaFace> CreateFace();
  virtual void OnFaceAttached() {}

 private:
  bool FVisible = true;
  std::unique_ptr<IMediaFace> FFace;
  std::shared_ptr<const void> FLifeToken = std::make_shared<int>(0);
};
