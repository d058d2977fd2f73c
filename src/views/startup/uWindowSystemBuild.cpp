/*
 * Builds the object tree for a windowed program by filling TSystemBuildOptions and handing them to
 * TSystemBuild::Build. The options carry the window, the arguments, a factory for the project
 * dialogs and a BeforeRun hook. That hook runs in order: window parts go into the lower layers'
 * hooks, then the design layer is made, then the caller's own BeforeRun.
 */
#include "views/startup/uWindowSystemBuild.h"

#include <QMessageBox>

#include "business/uOperation.h"
#include "business/uSystemBuild.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/actpanel/uActPanelManager.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/uEntity.h"
#include "forms/uLoadProjectPromptfrm.h"
#include "views/actpanel/uRegisterMediaActPanelClasses.h"
#include "views/ideedit/uDesignOperation.h"
#include "views/media/uRegisterMediaFaces.h"
#include "views/params/uPubConList.h"
#include "views/project/uProjectDialogs.h"
#include "views/property/uPropertyViewManager.h"

namespace {

// Where the lower layers ask for a window, the window answers.
void InstallWindowParts(TSystem& System) {
  TPublicComponent& components = *System.FPublicObject->PublicComponent;
  components.FException->OnShow = [](const QString& e) {
    QMessageBox box(QMessageBox::Warning, QStringLiteral("Cadmyra"), e, QMessageBox::Ok);
    // Plain text, so exception messages are never rendered as rich text.
    box.setTextFormat(Qt::PlainText);
    box.exec();
  };
  components.LoadProjectPrompt->ShowPrompts = &TLoadProjectPromptForm::ShowPrompts;
  TEntity& entity = *System.FEntityObject;
  entity._IPropertyView = std::make_shared<TPropertyViewManager>();
  // Faces and action-panel classes are registered only for the managers that exist.
  if (TScenePageManager* pages = entity.ScenePageManager()) RegisterMediaFaces(pages->MediaFaces);
  if (TActPanelManager* panels = entity.ActPanelManager()) {
    RegisterMediaActPanelClasses(panels->Registry);
    TPublicParameter* parameters = System.FPublicObject->FPubParameter.get();
    // The control list is looked up at each call, so one set after this point is still found;
    // nullptr when none exists.
    panels->GetpnlMediaAct = [parameters]() -> QWidget* {
      const auto& controls = parameters->_IPubConList;
      return controls ? controls->GetpnlMediaAct() : nullptr;
    };
  }
}

}  // namespace

void TWindowSystemBuild::Build(TSystem& System, TSharedControlsWindow& Window,
                               const QStringList& Arguments,
                               const std::function<void()>& BeforeRun) {
  TSystemBuildOptions options;
  options.MainWindow = &Window;
  options.Arguments = Arguments;
  // Returns nullptr while no main form is available; System is captured by reference and must
  // outlive every call.
  options.MakeProjectDialogs = [&System]() -> std::unique_ptr<IProjectDialogs> {
    IPubConList* list = System.FPublicObject->FPubParameter->_IPubConList.get();
    QWidget* mainForm = list ? list->GetMainForm() : nullptr;
    if (!mainForm) return nullptr;
    return std::make_unique<TProjectDialogs>(mainForm);
  };
  // BeforeRun is captured by reference, so it is valid only while this Build call runs.
  options.BeforeRun = [&System, &BeforeRun] {
    InstallWindowParts(System);
    System.FDesignObject =
        MakeLayer<TDesignOperation>(*System.FPublicObject->FPubParameter->_IPubConList,
                                    *System.FEntityObject, *System.FOperationObject);
    if (BeforeRun) BeforeRun();
  };
  TSystemBuild::Build(System, options);
}
