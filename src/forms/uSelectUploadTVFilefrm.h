#pragma once

#include <QDialog>
#include <cstdint>

#include "forms/uFormWorker.h"

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class TSystemParameter;
class TWebService;

// "上传视频": the recording to upload, its category and subject, with the
// file's size against the free upload space. "下一步" checks them, keeps
// the category and subject in the settings and runs the upload in the
// progress window.
class TSelectUploadTVFileForm : public QDialog {
  Q_OBJECT
 public:
  TSelectUploadTVFileForm(TWebService& aWebService, TSystemParameter& aParameters,
                          QWidget* parent = nullptr);

  // The service's answers have arrived (or failed).
  bool IsReady() const { return !FWorker.Busy(); }
  float AllowUploadSize() const { return FAllowUploadSize; }
  // The upload ran in the progress window and succeeded.
  bool IsUploaded() const { return FUploaded; }
  // Sets the file box and refreshes the size hint.
  void SetFile(const QString& Path);
  void RefreshSizeHint();

  QLineEdit* edtFile = nullptr;
  QPushButton* btnBrowse = nullptr;
  QComboBox* cbCategory = nullptr;
  QLineEdit* edtSummary = nullptr;
  QLabel* lblSize = nullptr;
  QLabel* lblHint = nullptr;
  QPushButton* btnPreview = nullptr;
  QPushButton* btnNext = nullptr;
  QPushButton* btnCancel = nullptr;

 private:
  void askService(bool WithChannel);
  void browse();
  void preview();
  void next();

  TWebService& FWebService;
  TSystemParameter& FParameters;
  float FAllowUploadSize = 0;
  qint64 FFileBytes = -1;
  bool FUploaded = false;
  TFormWorker FWorker{this};
};
