#include "uPublicParameter.h"

#include "common/uSharedControlsSource.h"
#include "common/uSystem.h"

TPublicParameter::TPublicParameter(ISharedControlsSource* mainWindow) {
  SystemParameter = std::make_unique<TSystemParameter>();
  TSystem::LifecycleEvent(QStringLiteral("+TSystemParameter"));
  auto list = std::make_shared<TPubConList>(SystemParameter.get());
  FPubConList = list.get();
  _IPubConList = list;
  if (mainWindow) mainWindow->FillPubConList(*list);
  TSystem::LifecycleEvent(QStringLiteral("+TPubConList"));
}

TPublicParameter::~TPublicParameter() {
  // The registry reads the settings (sizes) while others may still hold it,
  // so it is released before the settings go.
  FPubConList = nullptr;
  _IPubConList.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TPubConList"));
  SystemParameter.reset();
  TSystem::LifecycleEvent(QStringLiteral("-TSystemParameter"));
}
