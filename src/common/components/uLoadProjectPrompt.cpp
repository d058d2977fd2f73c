#include "common/components/uLoadProjectPrompt.h"

#include "common/components/uStringEx.h"

void TLoadProjectPrompt::Init() {
  IfInstallCamera = true;
  PromptList.clear();
  FinalPromptList.clear();
}

void TLoadProjectPrompt::AddPrompt(const QString& Prompt) {
  if (!PromptList.contains(Prompt)) PromptList << Prompt;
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
  // Without the window's prompt (installed with the main window) the
  // warnings go to the log.
  for (const QString& prompt : FinalPromptList)
    qWarning("%s", qUtf8Printable(TStringEx::Printable(prompt)));
}
