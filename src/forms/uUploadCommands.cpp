/*
 * Binds the main window's three upload commands to this object by command name. Upload and Manage
 * each open a modal dialog parented to the window. Clear asks for confirmation, clears the
 * uploaded videos through FWorker and reports the result in a hint. The destructor removes the
 * handlers so the window cannot call into a destroyed object.
 */
#include "forms/uUploadCommands.h"

#include <memory>

#include "business/webservice/uWebService.h"
#include "forms/uMainfrm.h"
#include "forms/uSelectUploadTVFilefrm.h"
#include "forms/uUploadTVFileManagementfrm.h"
#include "views/dialogs/uMessageDlgForm.h"

TUploadCommands::TUploadCommands(TWebService& aWebService, TSystemParameter& aParameters,
                                 TMainForm& aWindow)
    : FWebService(aWebService), FParameters(aParameters), FWindow(aWindow) {
  FWindow.SetCommandHandler(QStringLiteral("mnuUploadVideo"), [this] { Upload(); });
  FWindow.SetCommandHandler(QStringLiteral("mnuManageUpload"), [this] { Manage(); });
  FWindow.SetCommandHandler(QStringLiteral("mnuClearUpload"), [this] { Clear(); });
}

TUploadCommands::~TUploadCommands() {
  // The same three names as in the constructor; a null handler replaces each one.
  for (const char* name : {"mnuUploadVideo", "mnuManageUpload", "mnuClearUpload"})
    FWindow.SetCommandHandler(QLatin1String(name), nullptr);
}

void TUploadCommands::Upload() {
  TSelectUploadTVFileForm form(FWebService, FParameters, &FWindow);
  form.exec();
}

void TUploadCommands::Manage() {
  TUploadTVFileManagementForm form(FWebService.UploadTVFileService(), &FWindow);
  form.exec();
}

void TUploadCommands::Clear() {
  // A second Clear while one is still running is ignored.
  if (FWorker.Busy()) return;
  if (!TMessageDlgForm::AskYesNo(QStringLiteral("提示"), QStringLiteral("是否清空上传视频?")))
    return;
  auto cleared = std::make_shared<TServiceValue<bool>>();
  TUploadTVFileService* service = &FWebService.UploadTVFileService();
  FWorker.Run([service, cleared] { *cleared = service->ClearUploadFile(); },
              [cleared] {
                // Success needs both a completed call and a true result.
                TMessageDlgForm::OutHint(cleared->Ok && cleared->Value
                                             ? QStringLiteral("清空上传视频成功!")
                                             : QStringLiteral("清空上传视频失败!"));
              });
}
