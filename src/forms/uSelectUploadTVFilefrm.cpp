/*
 * Drives the first step of uploading a video: choosing a .wmv file, a channel category and a
 * summary, then handing them to the upload service and running the progress dialog. askService
 * fetches the allowed upload size, and on the first call the channel categories, through FWorker,
 * then fills the form once the answers arrive; Next stays disabled until that succeeds.
 * RefreshSizeHint checks the chosen file and compares its size with the allowance, leaving
 * FFileBytes at -1 for an unusable file. next checks again, offers to free space when the file is
 * too big, validates the summary, saves the choices and shows the upload progress.
 */
#include "forms/uSelectUploadTVFilefrm.h"

#include <QComboBox>
#include <QFileDialog>
#include <QFileInfo>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>
#include <chrono>
#include <memory>

#include "business/webservice/uUploadText.h"
#include "business/webservice/uWebService.h"
#include "common/params/uSystemParameter.h"
#include "forms/uUploadTVFileManagementfrm.h"
#include "forms/uUploadTVFilefrm.h"
#include "platform/av/uAvVideoSize.h"
#include "views/dialogs/uMessageDlgForm.h"
#include "views/playback/uPlayVideoWindow.h"

namespace {

// Results of the worker's calls, shared by both lambdas so they outlive askService.
struct TAnswers {
  TServiceValue<float> Allow;
  TServiceValue<TChannelInfo> Channel;
};

// Longest wait for reading a video's frame size, in both preview and next.
constexpr auto kSizeTimeout = std::chrono::seconds(10);

}  // namespace

TSelectUploadTVFileForm::TSelectUploadTVFileForm(TWebService& aWebService,
                                                 TSystemParameter& aParameters, QWidget* parent)
    : QDialog(parent), FWebService(aWebService), FParameters(aParameters) {
  setWindowTitle(QStringLiteral("上传视频"));
  setObjectName(QStringLiteral("SelectUploadTVFileForm"));
  auto* layout = new QVBoxLayout(this);
  auto* form = new QFormLayout;
  auto* fileRow = new QHBoxLayout;
  edtFile = new QLineEdit(this);
  edtFile->setObjectName(QStringLiteral("edtFile"));
  edtFile->setReadOnly(true);
  btnBrowse = new QPushButton(QStringLiteral("..."), this);
  btnBrowse->setObjectName(QStringLiteral("btnBrowse"));
  btnBrowse->setToolTip(QStringLiteral("选择视频文件"));
  fileRow->addWidget(edtFile, 1);
  fileRow->addWidget(btnBrowse);
  form->addRow(QStringLiteral("视频文件："), fileRow);
  cbCategory = new QComboBox(this);
  cbCategory->setObjectName(QStringLiteral("cbCategory"));
  form->addRow(QStringLiteral("栏目分类："), cbCategory);
  edtSummary = new QLineEdit(this);
  edtSummary->setObjectName(QStringLiteral("edtSummary"));
  form->addRow(QStringLiteral("主题："), edtSummary);
  layout->addLayout(form);
  lblSize = new QLabel(this);
  lblSize->setObjectName(QStringLiteral("lblSize"));
  lblSize->setWordWrap(true);
  layout->addWidget(lblSize);
  lblHint = new QLabel(this);
  lblHint->setObjectName(QStringLiteral("lblHint"));
  lblHint->setWordWrap(true);
  layout->addWidget(lblHint);
  auto* buttons = new QHBoxLayout;
  btnPreview = new QPushButton(QStringLiteral("预览"), this);
  btnPreview->setObjectName(QStringLiteral("btnPreview"));
  btnNext = new QPushButton(QStringLiteral("下一步"), this);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  btnNext->setDefault(true);
  btnCancel = new QPushButton(QStringLiteral("取消"), this);
  btnCancel->setObjectName(QStringLiteral("btnCancel"));
  buttons->addWidget(btnPreview);
  buttons->addStretch();
  buttons->addWidget(btnNext);
  buttons->addWidget(btnCancel);
  layout->addLayout(buttons);
  setMinimumWidth(480);

  connect(btnBrowse, &QPushButton::clicked, this, &TSelectUploadTVFileForm::browse);
  connect(btnPreview, &QPushButton::clicked, this, &TSelectUploadTVFileForm::preview);
  connect(btnNext, &QPushButton::clicked, this, &TSelectUploadTVFileForm::next);
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);

  edtFile->setText(FParameters.VideoFile);
  edtSummary->setText(FParameters.ChannelSummary);
  // Starting with the channel info loads the category list once; the later call after freeing
  // space fetches only the allowance.
  askService(true);
}

void TSelectUploadTVFileForm::askService(bool WithChannel) {
  // Next stays disabled until every answer arrives, and stays so after a failure.
  btnNext->setEnabled(false);
  lblHint->setText(QStringLiteral("正在读取可用上传空间..."));
  auto answers = std::make_shared<TAnswers>();
  TWebService* web = &FWebService;
  // The first lambda touches no widget, only the service and answers; the second fills the form
  // from answers.
  FWorker.Run(
      [web, answers, WithChannel] {
        answers->Allow = web->UploadTVFileService().GetAllowUploadSize();
        // The channel is asked only after the allowance call succeeded, so a failing first call
        // reports its own error.
        if (WithChannel && answers->Allow.Ok) answers->Channel = web->VWebservice().GetChannelInfo();
      },
      [this, answers, WithChannel] {
        if (!answers->Allow.Ok || (WithChannel && !answers->Channel.Ok)) {
          lblHint->setText(QStringLiteral("无法连接上传服务: %1")
                               .arg(answers->Allow.Ok ? answers->Channel.Error
                                                      : answers->Allow.Error));
          // The size line is still refreshed so the file's state shows even without the service.
          RefreshSizeHint();
          return;
        }
        FAllowUploadSize = answers->Allow.Value;
        if (WithChannel) {
          cbCategory->clear();
          cbCategory->addItems(answers->Channel.Value.ChannelCategoryList);
          // A saved category index outside the new list is ignored, leaving the combo box's own
          // current item.
          if (FParameters.ChannelCategoryIndex >= 0 &&
              FParameters.ChannelCategoryIndex < cbCategory->count())
            cbCategory->setCurrentIndex(FParameters.ChannelCategoryIndex);
        }
        lblHint->clear();
        btnNext->setEnabled(true);
        RefreshSizeHint();
      });
}

void TSelectUploadTVFileForm::SetFile(const QString& Path) {
  edtFile->setText(Path);
  RefreshSizeHint();
}

void TSelectUploadTVFileForm::RefreshSizeHint() {
  // -1 tells next there is no usable file, and each early return below leaves it so.
  FFileBytes = -1;
  const QString path = edtFile->text();
  if (!QFileInfo::exists(path)) {
    lblSize->setStyleSheet(QStringLiteral("color: red"));
    lblSize->setText(QStringLiteral("请选择上传的视频文件!"));
    return;
  }
  if (const QString why = TUploadTVFileService::Refusal(path); !why.isEmpty()) {
    // A file that cannot be uploaded (one being recorded, most of all) is
    // not left in the box to be tried again.
    edtFile->clear();
    lblSize->setStyleSheet(QStringLiteral("color: red"));
    lblSize->setText(why);
    return;
  }
  FFileBytes = QFileInfo(path).size();
  // FAllowUploadSize is in megabytes. Example: an allowance of 50 permits 52,428,800 bytes, so a
  // 60,000,000-byte file does not fit and is shown in red.
  const bool fits = double(FAllowUploadSize) * 1024 * 1024 >= double(FFileBytes);
  lblSize->setStyleSheet(fits ? QStringLiteral("color: blue") : QStringLiteral("color: red"));
  lblSize->setText(QStringLiteral("视频文件大小:%1M(可用上传视频空间:%2M)")
                       .arg(TUploadText::Megabytes(FFileBytes),
                            TUploadText::Megabytes(double(FAllowUploadSize))));
}

void TSelectUploadTVFileForm::browse() {
  const QString current = edtFile->text();
  // With an empty box the file dialog opens in the folder of the saved video file.
  const QString folder = current.isEmpty() ? FParameters.VideoFile : current;
  const QString chosen = QFileDialog::getOpenFileName(
      this, QStringLiteral("打开"), QFileInfo(folder).absolutePath(),
      QStringLiteral("视频文件(*.wmv)"));
  if (!chosen.isEmpty() && QFileInfo::exists(chosen)) SetFile(chosen);
}

void TSelectUploadTVFileForm::preview() {
  const QString path = edtFile->text();
  const QSize size = TAvVideoSize::Read(path, kSizeTimeout);
  if (!size.isValid()) {
    lblSize->setStyleSheet(QStringLiteral("color: red"));
    lblSize->setText(QStringLiteral("请选择上传的视频文件!"));
    return;
  }
  TPlayVideoWindow::Open(path, 0, size.width(), size.height());
}

void TSelectUploadTVFileForm::next() {
  const QString path = edtFile->text();
  // A missing file is not read; the empty QSize makes the check below fail.
  const QSize size = QFileInfo::exists(path) ? TAvVideoSize::Read(path, kSizeTimeout) : QSize();
  RefreshSizeHint();
  if (!size.isValid() || FFileBytes < 0) {
    // A red reason RefreshSizeHint has just written is kept; the generic prompt replaces only an
    // empty label, or the label of a usable file whose frame size could not be read.
    if (FFileBytes >= 0 || lblSize->text().isEmpty())
      lblSize->setText(QStringLiteral("请选择上传的视频文件!"));
    TMessageDlgForm::OutHint(lblSize->text());
    return;
  }
  if (double(FAllowUploadSize) * 1024 * 1024 < double(FFileBytes)) {
    if (TMessageDlgForm::AskYesNo(QStringLiteral("提示"),
                                  QStringLiteral("视频文件(%1M)超过可用上传空间,是否清理上传空间?")
                                      .arg(TUploadText::Megabytes(FFileBytes)))) {
      // After the management dialog only the allowance is fetched again; this press ends, and Next
      // must be pressed again once it is enabled.
      TUploadTVFileManagementForm management(FWebService.UploadTVFileService(), this);
      management.exec();
      askService(false);
    }
    return;
  }
  const QString summary = edtSummary->text();
  if (const QString why = TUploadText::Refusal(summary); !why.isEmpty()) {
    TMessageDlgForm::OutHint(why);
    edtSummary->setFocus();
    return;
  }
  // This dialog hides while the progress dialog, parented to this dialog's parent, runs.
  hide();
  FWebService.UploadTVFileService().SetUploadParameters(
      {path, size.width(), size.height(), cbCategory->currentIndex(), summary});
  // Category and summary are saved for the next opening; the file path is not written back here.
  FParameters.ChannelCategoryIndex = cbCategory->currentIndex();
  FParameters.ChannelSummary = summary;
  FParameters.Save();
  {
    TUploadTVFileForm progress(FWebService.UploadTVFileService(),
                               FWebService.VWebservice().GetChannelAddress(FParameters.WebAddress),
                               parentWidget());
    progress.exec();
    // FUploaded keeps the outcome; the dialog is accepted whether or not the upload succeeded.
    FUploaded = progress.IsUploadSucceed();
  }
  accept();
}
