#pragma once

#include <QObject>

#include "forms/uFormWorker.h"

class TMainForm;
class TSystemParameter;
class TWebService;

// The main window's upload commands: "上传视频", "管理上传视频" and
// "清空上传视频 ". Lives as long as the window's commands can be chosen.
class TUploadCommands : public QObject {
  Q_OBJECT
 public:
  TUploadCommands(TWebService& aWebService, TSystemParameter& aParameters, TMainForm& aWindow);
  ~TUploadCommands() override;

  void Upload();
  void Manage();
  void Clear();

 private:
  TWebService& FWebService;
  TSystemParameter& FParameters;
  TMainForm& FWindow;
  TFormWorker FWorker{this};
};
