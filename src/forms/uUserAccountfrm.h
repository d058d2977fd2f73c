#pragma once

#include <QDialog>
#include <functional>
#include <thread>

class QLabel;
class QLineEdit;
class QPushButton;
class TWebService;

// "Cadmyra 帐户": the logged-in account as the service knows it; only the
// channel's name can be changed. The service is asked on a worker thread,
// the window says meanwhile what it waits for.
class TUserAccountForm : public QDialog {
  Q_OBJECT
 public:
  TUserAccountForm(TWebService& aWebService, const QString& aWebAddress, QWidget* parent = nullptr);
  ~TUserAccountForm() override;

  QLineEdit* edtUserID = nullptr;
  QLineEdit* edtUserName = nullptr;
  QLineEdit* edtAccessCount = nullptr;
  QLineEdit* edtFavoriteCount = nullptr;
  QLineEdit* edtCommentCount = nullptr;
  QLineEdit* edtEmail = nullptr;
  QLineEdit* edtChannelPage = nullptr;
  QLabel* lblHint = nullptr;
  QPushButton* btnOK = nullptr;

 private:
  void ok();
  // Runs Work on the worker, then Done on this window's thread (when the
  // window still exists).
  void runOnWorker(std::function<void()> Work, std::function<void()> Done);

  TWebService& FWebService;
  QString FShownName;
  std::thread FWorker;
};
