#include "uPublicParameter.h"

#include "common/params/uPubConListBase.h"
#include "common/uSharedControlsSource.h"
#include "common/uSystem.h"

TPublicParameter::TPublicParameter(ISharedControlsSource* mainWindow) {
  SystemParameter = std::make_unique<TSystemParameter>();
  TSystem::LifecycleEvent(QStringLiteral("+TSystemParameter"));
  if (mainWindow)
    _IPubConList = mainWindow->CreatePubConList(SystemParameter.get());
  else
    _IPubConList = std::make_shared<TPubConListBase>(SystemParameter.get());
  TSystem::LifecycleEvent(QStringLiteral("+TPubConList"));
}

TPublicParameter::~TPublicParameter() {
  // The registry reads the settings (sizes) while others may still hold it,
  // so it is released before the settings go.
  _IPubConList.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TPubConList"));
  SystemParameter.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TSystemParameter"));
}
