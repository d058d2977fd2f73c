#pragma once

#include <QDialog>
#include <vector>

#include "business/webservice/uServiceTypes.h"
#include "forms/uFormWorker.h"

class QLabel;
class QPushButton;
class QTreeWidget;
class TUploadTVFileService;

// "管理上传视频": the videos uploaded to the channel, in the channel's order.
// Rows can be deleted, moved, retitled or all cleared; "确定" sends the
// edited list (or the clearing) to the service after a question.
class TUploadTVFileManagementForm : public QDialog {
  Q_OBJECT
 public:
  explicit TUploadTVFileManagementForm(TUploadTVFileService& aService, QWidget* parent = nullptr);

  // Waits for the first reading of the list (for callers that need it).
  bool IsLoading() const { return FWorker.Busy(); }
  const std::vector<TUploadFileInfo>& Rows() const { return FRows; }
  bool IsEdited() const { return FEdited; }

  QTreeWidget* lvVideos = nullptr;
  QLabel* lblTotal = nullptr;
  QLabel* lblAllow = nullptr;
  QLabel* lblHint = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnUp = nullptr;
  QPushButton* btnDown = nullptr;
  QPushButton* btnSummary = nullptr;
  QPushButton* btnClear = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;

  // Row edits, also reached by the buttons.
  void DeleteSelected();
  void MoveSelected(int Step);
  void EditSummary();
  void ClearAll();

 private:
  void loaded(bool Ok, const QString& Error);
  void showRows(const std::vector<int>& Selected);
  std::vector<int> selectedRows() const;
  void showAllowed();
  void save();
  void setBusy(bool Busy);

  TUploadTVFileService& FService;
  std::vector<TUploadFileInfo> FRows;
  bool FLoadedEmpty = true;
  bool FEdited = false;
  int FTotalMb = 0;
  TFormWorker FWorker{this};
};
