/*
 * Connects the programme's inner media to the ad management and starts the ad schedule. Attach
 * gives the ad management the inner media and gives the control list a closure that lays the video
 * out. Run, on a worker, waits for the fetch and queues the parameter update onto the GUI thread.
 * It then sets the download period, pushes the first ad and starts the schedule.
 */
#include "views/startup/uAdvertisingStartup.h"

#include <QCoreApplication>
#include <QMetaObject>

#include "business/webservice/uWebService.h"
#include "common/params/uPubConListBase.h"
#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "forms/uMainfrm.h"

void TAdvertisingStartup::Attach(TWebService& Web, TSystem& System) {
  TSystemParameter* settings = System.FPublicObject->FPubParameter->SystemParameter.get();
  std::shared_ptr<TInnerMedia> innerMedia = System.EntityObject()->ScenePageManager()->InnerMedia;
  Web.ADManagement().SetInnerMedia(innerMedia);
  if (auto* conList =
          dynamic_cast<TPubConListBase*>(System.FPublicObject->FPubParameter->_IPubConList.get()))
    conList->SetAdvertLayoutSource([settings, innerMedia] {
      // Reads VideoWidth and VideoHeight at each call, so later size changes are used; the closure
      // keeps innerMedia alive through its shared_ptr.
      return innerMedia->ComputeVideoRect(*settings,
                                          TRect{0, 0, settings->VideoWidth, settings->VideoHeight});
    });
}

void TAdvertisingStartup::Run(TWebService& Web, std::chrono::milliseconds FetchLimit) {
  TADManagement& ads = Web.ADManagement();
  // When the fetch does not finish in time, nothing is scheduled.
  if (!ads.WaitFetched(FetchLimit)) return;
  TWebService* web = &Web;
  QMetaObject::invokeMethod(
      QCoreApplication::instance(),
      [web] {
        // The queued call can run after the system or main form is gone, so it does nothing then.
        if (!Sys || !Sys->FPublicObject || !MainForm) return;
        TSystemParameter& settings = *Sys->FPublicObject->FPubParameter->SystemParameter;
        web->ADManagement().UpdateADParameter(settings);
        const IShowCommands* show = MainForm->ShowCommands();
        // The video is laid out anew only when no show runs or it is stopped, leaving a running
        // show's layout alone.
        if (!show || show->PlayState() == TPlayState::Stopped) settings.DefaultSet();
      },
      Qt::QueuedConnection);
  // The period is set before the first ad is pushed and the schedule's timer is executed.
  ads.ADTimeManager().SetDownloadADPeriod(ads.ADWebService().ADParameter().DownloadADPeriod);
  ads.PushFirstAD();
  ads.ADTimeManager().Execute();
}
