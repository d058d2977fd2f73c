#pragma once

#include <cstdint>

class QWidget;
class TMediaObject;

// The live face of a media on the design panel, as the programme model sees
// it: play state, visibility, safe stop and the control bound to the layout
// library. The frame, regions, sampling and the widgets themselves belong to
// the concrete designed media, which derive from this class.
class TDesignedMedia {
 public:
  explicit TDesignedMedia(TMediaObject* aMediaObject) : MediaObject(aMediaObject) {}
  virtual ~TDesignedMedia() = default;
  TDesignedMedia(const TDesignedMedia&) = delete;
  TDesignedMedia& operator=(const TDesignedMedia&) = delete;

  // 0 playing, 1 paused, 2 stopped.
  enum : std::int32_t { psPlaying = 0, psPaused = 1, psStopped = 2 };

  TMediaObject* MediaObject;  // the owner
  std::int32_t PlayState = psStopped;
  bool IsSafeStopping = false;

  virtual std::int32_t Play() {
    PlayState = psPlaying;
    return 0;
  }
  virtual std::int32_t Pause() {
    PlayState = psPaused;
    return 0;
  }
  virtual std::int32_t Stop() {
    PlayState = psStopped;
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

  // The control registered with the layout library; nullptr while there is
  // none (always so without a design panel).
  virtual QWidget* BindCon() const { return nullptr; }

  virtual void SafeStop() { IsSafeStopping = true; }
  virtual bool IsSafeStopped() { return true; }

 private:
  bool FVisible = true;
};
