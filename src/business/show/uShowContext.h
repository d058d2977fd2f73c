#pragma once

#include <QImage>
#include <QString>
#include <chrono>
#include <functional>
#include <memory>

#include "business/show/render/uRenderEngine.h"
#include "entity/designed/uVideoFrameMedia.h"

class IScenePage;
class ISampledMedia;
class ISampledPage;
class TEvent;
class TACSSoundSpectrum;
class TInnerMedia;
class TLockedBitmap;
class TSystemParameter;

// What a recording pipeline needs from the rest of the program. The show
// control fills it once; every pipeline it builds reads the same values.
struct TShowContext {
  TSystemParameter* SystemParameter = nullptr;
  // The programme's pages: played, paused, stopped and reset with the show.
  // May be null (a bare page in tests).
  IScenePage* ScenePage = nullptr;
  // The page the render engine samples; asked at every start.
  std::function<ISampledPage*()> CurrentSampledPage;
  // Sizes the frame surface for a page (at the start and when the current
  // page changes); unset: the surface takes the page's frame rectangle.
  std::function<void(ISampledPage*, TLockedBitmap*)> SizeVideoDC;
  const TVideoFrameMediaRegistry* FrameMediaRegistry = nullptr;
  // The presentation cursor drawn over every frame (not owned; it outlives
  // the show). Null: frames carry no cursor.
  ISampledMedia* CursorMedia = nullptr;
  // The advertising strip, drawn below the picture while it shows ads;
  // played, paused and stopped with the show (not owned; it outlives the
  // show). Null: frames carry no strip.
  TInnerMedia* InnerMedia = nullptr;
  // The program's mark, drawn into every frame while the settings'
  // IsNeedShowLogo holds at the start. Null: no mark.
  QImage Logo;
  // Listens to the sound input for the show's spectrum and level meters:
  // started with the show, stopped with it. Null: nobody listens.
  TACSSoundSpectrum* SoundSpectrum = nullptr;
  // The port viewers connect to (0: record only); asked at every start.
  std::function<int()> PublishPort;
  // The streaming server the show is also pushed to (empty: none); asked at
  // every start.
  std::function<QString()> PushUrl;
  bool SoundEnabled = true;
  TRenderEngine::TOptions EngineOptions;
  // Signalled at every sampling tick (camera media pace on it).
  std::shared_ptr<TEvent> FrameEvent;
  // For a window that shows the show: every frame handed to the recorder,
  // on the output thread, shared with the recorder (see
  // TRenderEngine::OnFrameShown). Unset: nothing is shown.
  std::function<void(const QImage&)> ShowFrame;
  // Errors of the worker stages; called on any thread, must not block.
  std::function<void(const QString&)> ReportError;
  // The recording ended by itself (a full disk, a file that cannot be
  // written) and the show must stop; called on any thread, must not block.
  std::function<void(const QString& Why)> RecordingEnded;
  // How long a stop waits for the render threads before the file is
  // finished without the frames they still hold.
  std::chrono::milliseconds EngineStopLimit{5000};
};
