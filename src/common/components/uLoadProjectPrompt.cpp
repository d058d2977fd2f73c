#include "common/components/uLoadProjectPrompt.h"

#include "forms/uLoadProjectPromptfrm.h"

void TLoadProjectPrompt::Init() {
  IfInstallCamera = true;
  PromptList.clear();
  FinalPromptList.clear();
}

void TLoadProjectPrompt::Execute() {
  FinalPromptList.clear();
  if (!IfInstallCamera) FinalPromptList << QString::fromUtf8(csNoCameraPrompt);
  FinalPromptList << PromptList;
  if (FinalPromptList.isEmpty()) return;
  if (ShowPrompts) {
    ShowPrompts(FinalPromptList);
    return;
  }
  TLoadProjectPromptForm form;
  form.SetPrompts(FinalPromptList);
  form.exec();
}
