#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>

#include "entity/designed/uIPaintedContent.h"
#include "entity/designed/uMediaFrame.h"
#include "entity/media/soundspectrum/uTTSACSSoundSpectrum.h"

class TACSSoundSpectrum;
class TMediaObject_SoundSpectrum;

// The sound spectrum on the page: a see-through frame whose columns show
// the sound input's bands while a show plays, and a fixed sample picture
// otherwise. The values are read again at most every refresh period (130
// ms while the media plays, 250 ms after it stopped), by the face on the
// design panel and by the sampler, whichever comes first; every frame draws
// the latest.
class TDesignedMedia_SoundSpectrum : public TMediaFrame, public IPaintedContent {
 public:
  static constexpr int PlayingRefreshMs = 130;
  static constexpr int StoppedRefreshMs = 250;

  explicit TDesignedMedia_SoundSpectrum(TMediaObject_SoundSpectrum* aMediaObject);
  ~TDesignedMedia_SoundSpectrum() override;

  TMediaObject_SoundSpectrum* const Model;
  TTSACSSoundSpectrum SoundSpectrum;

  std::int32_t Play() override;
  std::int32_t Pause() override { return 0; }
  std::int32_t Stop() override;
  std::int32_t Reset() override { return 0; }
  void RefreshMedia() override;
  void UpdatePosition() override;
  void SetSoundSpectrumParameter();
  // Reads the values again when the period has passed (the default picture
  // while no show plays).
  void ShowSpectrum();

  void PaintContent(QImage& Target) override;
  int RepaintInterval() const override;

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;

 private:
  TACSSoundSpectrum* Source() const;
  bool IsShowPlaying() const;
  void Refresh(bool Force);

  std::atomic<int> FRefreshMs{StoppedRefreshMs};
  // When the values were last read, under FRefreshLock.
  std::mutex FRefreshLock;
  std::chrono::steady_clock::time_point FLastRefresh{};
  bool FShowsDefault = true;
};
