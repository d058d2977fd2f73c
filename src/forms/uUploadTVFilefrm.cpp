/*
 * Runs one upload of the parameters already set on the service on a TFormWorker and turns its
 * outcome into the dialog's states. startUpload gives the worker a job whose progress callback is
 * queued back to progress on the GUI thread. The job writes its error text into a shared_ptr that
 * completed reads afterwards. completed shows either the browse link with "确定" or the error with
 * "重试", which okClicked turns into a fresh startUpload. reject and the destructor cancel the
 * upload on the service and join the worker before the form goes.
 */
#include "forms/uUploadTVFilefrm.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QVBoxLayout>
#include <memory>

#include "business/webservice/uUploadTVFileService.h"
#include "business/webservice/uUploadText.h"

TUploadTVFileForm::TUploadTVFileForm(TUploadTVFileService& aService, QString aChannelPage,
                                     QWidget* parent)
    : QDialog(parent), FService(aService), FChannelPage(std::move(aChannelPage)) {
  setWindowTitle(QStringLiteral("正在上传视频"));
  setObjectName(QStringLiteral("UploadTVFileForm"));
  auto* layout = new QVBoxLayout(this);
  lblWait = new QLabel(QStringLiteral("上传视频可能需要数分钟时间,请稍候..."), this);
  lblWait->setObjectName(QStringLiteral("lblWait"));
  lblResult = new QLabel(QStringLiteral("上传视频完成!"), this);
  lblResult->setObjectName(QStringLiteral("lblResult"));
  lblResult->setWordWrap(true);
  lblBrowse = new QLabel(this);
  lblBrowse->setObjectName(QStringLiteral("lblBrowse"));
  // The address is HTML-escaped so that an ampersand or a quote in it cannot break the href
  // attribute.
  lblBrowse->setText(QStringLiteral("<a href=\"%1\">点击浏览视频</a>").arg(FChannelPage.toHtmlEscaped()));
  lblBrowse->setOpenExternalLinks(true);
  pbUpload = new QProgressBar(this);
  pbUpload->setObjectName(QStringLiteral("pbUpload"));
  pbUpload->setRange(0, 100);
  layout->addWidget(lblWait);
  layout->addWidget(lblResult);
  layout->addWidget(lblBrowse);
  layout->addWidget(pbUpload);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  btnOK = new QPushButton(QStringLiteral("确定"), this);
  btnOK->setObjectName(QStringLiteral("btnOK"));
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnOK);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  setMinimumWidth(380);
  connect(btnOK, &QPushButton::clicked, this, &TUploadTVFileForm::okClicked);
  connect(btnCancel, &QPushButton::clicked, this, &TUploadTVFileForm::reject);

  // At first only the wait text and Cancel are visible; the bar appears with the first progress
  // report, and the result, link and OK appear in completed.
  lblResult->hide();
  lblBrowse->hide();
  pbUpload->hide();
  btnOK->hide();
  startUpload();
}

TUploadTVFileForm::~TUploadTVFileForm() {
  // Cancelling first keeps Join from waiting out a whole upload.
  FService.CancelUpload();
  FWorker.Join();
}

void TUploadTVFileForm::startUpload() {
  FIsUploadSucceed = false;
  // The job and the completion each hold this pointer, so the completion reads whatever the job
  // wrote; an empty string means success.
  auto error = std::make_shared<QString>();
  TUploadTVFileService* service = &FService;
  // A queued progress call checks this pointer and is dropped once the form is gone.
  QPointer<TUploadTVFileForm> self(this);
  FWorker.Run(
      [service, error, self] {
        const TServiceValue<bool> done = service->Upload([self](int Phase, int Percent) {
          // The form outlives the upload (it waits for it when it goes).
          QMetaObject::invokeMethod(
              self.data(), [self, Phase, Percent] { if (self) self->progress(Phase, Percent); },
              Qt::QueuedConnection);
        });
        // On success the error stays empty, which completed reads as success.
        if (done.Ok) return;
        *error = done.Error.isEmpty() ? QStringLiteral("上传视频失败") : done.Error;
        // What the service holds of a failed or cancelled upload is of no use.
        service->DeleteUploadTempFile();
      },
      [this, error] { completed(*error); });
}

void TUploadTVFileForm::progress(int Phase, int Percent) {
  // TUploadText::BarPosition folds the phase and its percent into one value for the bar, whose
  // range was set to 0..100.
  pbUpload->setValue(TUploadText::BarPosition(Phase, Percent));
  pbUpload->show();
}

void TUploadTVFileForm::completed(const QString& Error) {
  FIsUploadSucceed = Error.isEmpty();
  if (FIsUploadSucceed) {
    lblResult->setText(QStringLiteral("上传视频完成!"));
    btnOK->setText(QStringLiteral("确定"));
    lblBrowse->show();
  } else {
    lblResult->setText(QStringLiteral("上传视频失败,请重试!") + QStringLiteral("\n") + Error);
    btnOK->setText(QStringLiteral("重试"));
    lblBrowse->hide();
  }
  lblResult->show();
  btnOK->show();
  lblWait->hide();
  pbUpload->hide();
  // Cancel is hidden once the job has ended; closing then goes through reject with no busy worker.
  btnCancel->hide();
}

void TUploadTVFileForm::okClicked() {
  // After a success OK closes the dialog; after a failure it is the retry button and restores the
  // waiting state.
  if (FIsUploadSucceed) return accept();
  lblResult->hide();
  btnOK->hide();
  lblWait->show();
  // Resetting to 0 keeps the retry from showing the last position of the failed attempt.
  pbUpload->setValue(0);
  pbUpload->show();
  btnCancel->show();
  startUpload();
}

void TUploadTVFileForm::reject() {
  // Only a running upload needs cancelling; Join blocks the GUI thread until the job returns,
  // hence the wait cursor.
  if (FWorker.Busy()) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    FService.CancelUpload();
    FWorker.Join();
    QApplication::restoreOverrideCursor();
  }
  QDialog::reject();
}
