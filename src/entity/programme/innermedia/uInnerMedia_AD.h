#pragma once

#include <QImage>
#include <memory>
#include <mutex>
#include <vector>

#include "entity/programme/innermedia/uInnerMedia_ADItem.h"
#include "entity/programme/innermedia/uInnerMedia_PicEx.h"
#include "entity/programme/innermedia/uSlide.h"

class TSystemParameter;

// The advertising strip under the programme picture. The ads on air
// (ADList) come from the service's schedule; the slide shows them in turn,
// drawing the current ad's picture for the strip's width and its background
// into DrawBMP, which every output frame copies below the picture.
//
// Lock order: csADList, then DrawBMP; whoever puts ads on air takes
// csADList before any lock of its own.
class TInnerMedia_AD : public TInnerMedia_PicEx {
 public:
  static constexpr int csLeastADHeight = 0;
  static constexpr int csMostADHeight = 200;
  static constexpr int csMostADWidth = 4096;
  static constexpr std::size_t csMostWidthCount = 16;

  // Where the strip lies in the output frame, in frame pixels; taken from
  // the settings when the show starts.
  struct TFrameGeometry {
    int ClientHeight = 0;  // the programme picture above the strip
    int FrameWidth = 0;
    int FrameHeight = 0;
    int ImageWidth = 0;      // the ad's picture at the left of the strip
    int BackgroundLeft = 0;  // where the tiled background starts
  };

  explicit TInnerMedia_AD(TInnerMedia& aInnerMedia);
  ~TInnerMedia_AD() override;

  // ISampledMedia
  QString MediaFrameClassName() const override;
  // The strip is drawn only while ads are shown.
  bool IsVisible() const override { return IfShowAD; }
  void Sample(TVideoFrameMedia& VideoFrameMedia) override;

  void Play() override;
  void Pause() override;
  void Stop() override;
  void SafeStop() override;
  bool IsSafeStopped() override;

  // The service's numbers, clamped: a height within [csLeastADHeight,
  // csMostADHeight], widths within [1, csMostADWidth] (at most
  // csMostWidthCount of them), a period of at least one second.
  void SetADParameter(int aADHeight, const std::vector<int>& aADWidthList, int aPlayPauseTime);
  int ADHeight() const;
  std::vector<int> ADWidthList() const;
  int PlayPauseTime() const { return Slide->PlayPauseTime(); }

  // Puts a new set of ads on air; the slide starts over with them.
  void SetADList(std::vector<std::unique_ptr<TInnerMedia_ADItem>> aADList);
  int ADCount();
  void SetFrameGeometry(const TFrameGeometry& aGeometry);
  void SetFrameGeometry(const TSystemParameter& Settings);

  // Draws ad Index of the list for the current width into DrawBMP (the
  // slide's handler; the caller holds csADList).
  void OnShowImage(int Index);

  std::unique_ptr<TSlide> Slide;
  std::mutex csADList;
  std::atomic<bool> IfShowAD{true};

 private:
  mutable std::mutex FParameterLock;
  int FADHeight = 35;
  std::vector<int> FADWidthList{63, 143, 238, 370};
  std::vector<std::unique_ptr<TInnerMedia_ADItem>> ADList;  // under csADList
  QImage CurrentADImage;                                    // under csADList
  TFrameGeometry FGeometry;                                 // under DrawBMP's lock
};
