#pragma once

#include <QImage>
#include <QSet>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <functional>
#include <memory>

#include "entity/designed/uIPaintedContent.h"
#include "entity/designed/uMediaFrame.h"
#include "entity/media/picex/uPicShowEx.h"

class IViewImageBarControlThread;
class TImageExList;
class TMediaObject_PICEx;

// The slideshow on the page: one picture of its list at a time, stretched
// to the media, entering directly or with a numbered transition. Pictures
// are decoded straight at the media's size (a slideshow stretches them
// anyway), so no full-size decode happens on the GUI thread.
//
// A transition is a function of the clock (TPicShowEx): the design face
// repaints it every 20 ms, and each sample carries the moment's progress to
// a render thread, which draws the frame. Automatic play looks at the clock
// once a second and never moves on while a transition runs.
class TDesignedMedia_PICEx : public TMediaFrame, public IPaintedContent {
 public:
  using TClock = TPicShowEx::TClock;
  static constexpr int CheckTimerMs = 1000;
  static constexpr int FaceRepaintMs = 20;
  // ForceShowModel of ShowPic: follow the media's EnableEffect, always
  // directly, always with a transition.
  enum TShowModel { smFollowMedia = 0, smDirect = 1, smEffect = 2 };

  TDesignedMedia_PICEx(TMediaObject_PICEx* aMediaObject, bool IsDeSerialize,
                       TClock aClock = nullptr);
  ~TDesignedMedia_PICEx() override;

  void RefreshMedia() override;
  void UpdatePosition() override;
  std::int32_t Play() override;
  std::int32_t Pause() override;
  std::int32_t Stop() override;
  std::int32_t Reset() override;
  void SafeStop() override;

  // The action panel hands over its browse bar in SetDesignedMedia and
  // takes it back when it goes.
  void FreeMediaActPanel() override;
  void UpdateMediaActPanel() override;

  // Navigation (an index outside the list changes nothing). Each step is
  // also queued on the image browse bar while the action panel has one.
  void Next(bool IsCircular);
  void Previous();
  void First(int ForceShowModel);
  bool SelectImage(int aCurrentMediaPicIndex);
  // A click on a browse-bar thumbnail: the picture it shows (-1 none, -2
  // the end sign, which leads to the first picture) and its slot.
  void SelectImage(int aItemMediaIndex, int aItemIndex);
  void NextPage();
  void PreviousPage();
  // Rebuilds the browse bar around the current picture.
  void InitImageBar();
  void ShowPic(int Index, int ForceShowModel);
  void ShowNullPic();
  int CurrentPicIndex() const;
  void SetCurrentPicIndex(int Value);
  int Count() const;

  // Automatic play.
  void AutoPlay();
  void StopAutoPlaying();
  bool IsAutoPlaying() const { return FAutoPlaying; }
  // One check of the auto player at clock time NowMs (the timer calls it;
  // tests call it with their own times).
  void OnCheckTimer(std::int64_t NowMs);
  std::int64_t PauseMs() const;

  TPicShowEx& PicShowEx() { return FPicShowEx; }
  // The picture shown when no transition runs (null: the null picture).
  QImage DrawBMP() const;

  // IPaintedContent
  void PaintContent(QImage& Target) override;
  int RepaintInterval() const override;

  // Told of every change of the current picture or the count (the action
  // panel's picture number).
  std::function<void(int Index, int Count)> OnMediaPicIndexChange;
  // The browse bar's worker while the action panel exists; not owned.
  IViewImageBarControlThread* ViewImageBarControlThread = nullptr;

  TMediaObject_PICEx* const Model;
  TImageExList* const ImageExList;

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;
  void OnFaceResized() override { LoadCurrentPic(); }

 private:
  // The picture at Index decoded at the content's size; null when missing
  // or unreadable, which the user is told once for each picture.
  QImage LoadPic(int Index);
  void ReportOnce(const QString& Path, const QString& Error);
  void LoadCurrentPic();
  void SetDrawBMP(const QImage& Picture);
  void PublishTransition();
  void ReportIndex();

  QImage FDrawBMP;  // GUI thread; the render state has its own copy
  QSet<QString> FReportedPaths;  // GUI thread
  TPicShowEx FPicShowEx;
  bool FAutoPlaying = false;
  std::int64_t FAutoStart = 0;
  std::unique_ptr<QTimer> FCheckTimer;
  // Under the render-state lock.
  QImage FSampleTo;
  QImage FSampleFrom;
  int FSampleStyle = 0;
  bool FSampleRunning = false;
  std::int64_t FSampleStart = 0;
  int FSampleDuration = TPicShowEx::DefaultDuration;
};
