#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <cstdint>
#include <functional>

#include "entity/designed/uIPaintedContent.h"
#include "entity/designed/uMediaFrame.h"
#include "entity/media/scrolltext/uScrollMotion.h"

class TMediaObject_ScrollText;
class TVideoFrameMedia_ScrollText;

// The scrolling text on the page. Its position is a function of its play
// time (TScrollMotion): the design face and the sampler each ask for the
// position at their own moment, so both show the same pace and nothing has
// to step the text. The play time runs from creation, stands still while
// the media is paused or stopped, and Reset returns the text to its start.
class TDesignedMedia_ScrollText : public TMediaFrame, public IPaintedContent {
 public:
  // Milliseconds on a monotonic clock.
  using TClock = std::function<std::int64_t()>;

  // aClock: nullptr is the steady clock (tests give their own).
  TDesignedMedia_ScrollText(TMediaObject_ScrollText* aMediaObject, bool IsDeSerialize,
                            TClock aClock = nullptr);
  ~TDesignedMedia_ScrollText() override;

  void RefreshMedia() override;
  void UpdatePosition() override;
  std::int32_t Play() override;
  std::int32_t Pause() override;
  std::int32_t Stop() override;
  std::int32_t Reset() override;

  // Applies text, direction, font, colours and transparency.
  void ShowScrollText();

  // The offset of the text at clock time Ms.
  int PositionAt(std::int64_t Ms) const;
  // Where the text is drawn at offset Pos, in the content's coordinates.
  QRect TextRectAt(int Pos) const;
  TScrollMotion Motion() const;
  std::int64_t Now() const;

  // IPaintedContent
  void PaintContent(QImage& Target) override;
  int RepaintInterval() const override;

  TMediaObject_ScrollText* const Model;

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;
  void OnFaceResized() override { ShowScrollText(); }

 private:
  // Fills a snapshot for clock time Ms (render-state lock held).
  void FillSnapshot(TVideoFrameMedia_ScrollText& Snapshot, std::int64_t Ms) const;
  std::int64_t PlayMsAt(std::int64_t Ms) const;
  QRect TextRectLocked(int Pos) const;
  void SetRunning(bool Running);

  const TClock FClock;
  // Under the render-state lock: the look and the play time.
  TScrollMotion FMotion;
  QString FText;
  QFont FFont;
  std::int32_t FFontColor = 0;
  std::int32_t FColor = 0;
  bool FTransparent = false;
  int FTextTop = 0;  // the one line centred in the label
  QSize FClient;
  bool FRunning = true;
  std::int64_t FPlayedMs = 0;  // play time banked before FRunSince
  std::int64_t FRunSince = 0;  // clock time the current run began
};
