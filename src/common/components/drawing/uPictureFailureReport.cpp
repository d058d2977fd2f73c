/*
 * Routes a picture-failure message to the first place that is available: the load prompt while a
 * project is loading, otherwise the status bar, otherwise the log.
 */
#include "common/components/drawing/uPictureFailureReport.h"

#include "common/params/uIPubConList.h"
#include "common/uPublic.h"
#include "common/uSystem.h"

void TPictureFailureReport::Tell(const QString& Error) {
  // Any link of this chain may be missing, so each pointer is checked before it is used.
  TPublic* pub = Sys ? Sys->FPublicObject.get() : nullptr;
  TPublicParameter* parameters = pub ? pub->FPubParameter.get() : nullptr;
  TLoadProjectPrompt* prompt =
      pub && pub->PublicComponent ? pub->PublicComponent->LoadProjectPrompt.get() : nullptr;
  if (prompt && parameters && parameters->SystemParameter &&
      parameters->SystemParameter->IsLoadingProject) {
    prompt->AddPrompt(Error);
    return;
  }
  if (IPubConList* controls = parameters ? parameters->_IPubConList.get() : nullptr) {
    controls->OutPutStatusBarDelay(0, Error, csStatusBarMs);
    return;
  }
  qWarning("%s", qUtf8Printable(Error));
}
