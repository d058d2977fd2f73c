/*
 * Static helpers that prepare a show's settings and context before rendering. ApplyVideoSizes
 * derives the recorded size, the frame-surface rectangle and the view size from the settings'
 * video size. RegisterFrameMedia fills the snapshot registry. ProgramContext assembles a
 * TShowContext that holds the caller's settings, page manager and registry by address, so those
 * objects must outlive the context. Its lambdas read the current page, the ports and the push
 * address at each call rather than once.
 */
#include "business/show/uShowControlSetup.h"

#include "business/uOperation.h"
#include "business/webservice/uWebService.h"
#include "common/uSystem.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "common/components/drawing/uVideoLogo.h"
#include "common/params/uFrameLayout.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uMediaLayer.h"
#include "entity/media/uRegisterVideoFrameMediaClasses.h"
#include "entity/programme/innermedia/uInnerMedia.h"
#include "entity/programme/innermedia/uVideoFrameInnerMedia_AD.h"
#include "entity/programme/pagemedia/uVideoFramePageMedia_Cursor.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"

void TShowControlSetup::ApplyVideoSizes(TSystemParameter& Settings, TInnerMedia* InnerMedia) {
  Settings.RealVideoWidth = Settings.VideoWidth;
  Settings.RealVideoHeight = Settings.VideoHeight;
  // The client rectangle spans from the origin to the video size, and the advertising layout and
  // the view size are both computed from it.
  Settings.VideoClientRect = TRect{0, 0, Settings.VideoWidth, Settings.VideoHeight};
  // Without inner media, a default-constructed layout is passed in its place.
  const TAdvertLayout advert = InnerMedia
                                   ? InnerMedia->ComputeVideoRect(Settings, Settings.VideoClientRect)
                                   : TAdvertLayout{};
  const TRect view = TFrameLayout::ComputeFixedViewSize(Settings, Settings.VideoClientRect, advert);
  // abs keeps the stored view size non-negative even if the computed rectangle comes back with
  // inverted extents.
  Settings.ViewWidth = std::abs(view.Width());
  Settings.ViewHeight = std::abs(view.Height());
}

void TShowControlSetup::RegisterFrameMedia(TVideoFrameMediaRegistry& Registry) {
  RegisterVideoFrameMediaClasses(Registry);
  TVideoFramePageMedia_Cursor::Register(Registry);
  TVideoFrameInnerMedia_AD::Register(Registry);
}

int TShowControlSetup::PublishPortOf(const TSystemParameter& Settings) {
  // The online port takes precedence when both online and local publishing are active.
  if (Settings.IsActiveOnlinePlayComm) return Settings.OnlinePlayComm;
  if (Settings.IsActiveLocalPlayComm) return Settings.LocalPlayComm;
  return 0;
}

TShowContext TShowControlSetup::ProgramContext(TSystemParameter& Settings, TScenePageManager& Pages,
                                               const TVideoFrameMediaRegistry& Registry) {
  TShowContext context;
  context.SystemParameter = &Settings;
  context.ScenePage = &Pages;
  context.FrameMediaRegistry = &Registry;
  context.SoundSpectrum = Pages.SoundSpectrum;
  context.Logo = TVideoLogo::Picture();
  context.InnerMedia = Pages.InnerMedia.get();
  TScenePageManager* pages = &Pages;
  // The manager is captured by pointer and CurrentDesignedPage is read at each call, so the lambda
  // follows page changes. dynamic_cast yields null when the current page is not a sampled page.
  context.CurrentSampledPage = [pages]() -> ISampledPage* {
    return dynamic_cast<ISampledPage*>(pages->CurrentDesignedPage);
  };
  TSystemParameter* settings = &Settings;
  // VideoDCWidth and VideoDCHeight are read when the lambda runs, not when the context is built.
  context.SizeVideoDC = [settings](ISampledPage* aPage, TLockedBitmap* aVideoDC) {
    auto* page = dynamic_cast<TScenePage*>(aPage);
    // Pages that are not scene pages, or that lack an object list or media layer, are left
    // unsized.
    if (!page || !page->FDesignedObjectList || !page->FDesignedObjectList->MediaLayer) return;
    page->FDesignedObjectList->MediaLayer->DrawMedias.SetVideoDC(aVideoDC, settings->VideoDCWidth,
                                                                 settings->VideoDCHeight);
  };
  // In the program, the port follows the choice made in "录制视频" (the
  // published port or the local one); without the service (the command
  // line), the settings' fixed ports decide.
  context.PublishPort = [settings] {
    // Sys may be null, and then the settings' own port rule decides.
    TOperation* operation = Sys ? Sys->OperationObject() : nullptr;
    if (operation && operation->WebService)
      return operation->WebService->TVService().TVAddress().BindComm();
    return PublishPortOf(*settings);
  };
  // The address is read at call time, so a change made after the context was built is still seen.
  context.PushUrl = [settings] { return settings->ActivePushUrl; };
  return context;
}
