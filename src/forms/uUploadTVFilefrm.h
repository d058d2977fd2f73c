#pragma once

#include <QDialog>

#include "forms/uFormWorker.h"

class QLabel;
class QProgressBar;
class QPushButton;
class TUploadTVFileService;

// "正在上传视频": runs the upload of the parameters already set on the
// service, shows its progress, then the outcome with "确定", or "重试" after
// a failure. Closing it during the upload cancels the upload, waits for it
// to end and has the service forget the pieces it has.
class TUploadTVFileForm : public QDialog {
  Q_OBJECT
 public:
  // ChannelPage: where the uploaded video can be seen.
  TUploadTVFileForm(TUploadTVFileService& aService, QString aChannelPage,
                    QWidget* parent = nullptr);
  ~TUploadTVFileForm() override;

  bool IsUploadSucceed() const { return FIsUploadSucceed; }
  bool IsUploading() const { return FWorker.Busy(); }

  QLabel* lblWait = nullptr;
  QLabel* lblResult = nullptr;
  QLabel* lblBrowse = nullptr;
  QProgressBar* pbUpload = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  void reject() override;

 private:
  void startUpload();
  void progress(int Phase, int Percent);
  void completed(const QString& Error);
  void okClicked();

  TUploadTVFileService& FService;
  QString FChannelPage;
  bool FIsUploadSucceed = false;
  TFormWorker FWorker{this};
};
