/*
 * Builds the slideshow's action panel and ties it to one slideshow media at a time. For a new
 * media, SetDesignedMedia creates a browse-bar controller over the media's picture list and a
 * worker thread that runs it. It then registers callbacks both ways: the media reports index
 * changes to the panel, and the frame reports slot clicks. ReleaseDesignedMedia undoes this,
 * clearing the callbacks before ending the worker and then the controller. Every manual navigation
 * first turns automatic play off, writes that to the media data and refreshes the property panel.
 */
#include "views/actpanel/uMediaActPanel_PICEx.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QSignalBlocker>

#include "entity/media/picex/uDesignedMedia_PICEx.h"
#include "entity/media/picex/uMediaObject_PICEx.h"
#include "views/actpanel/imagebar/uViewImageBarControlThread.h"
#include "views/actpanel/imagebar/uViewImageBarControl_ImageEx.h"
#include "views/actpanel/imagebar/uViewImageBarFrame.h"
#include "views/actpanel/uActPanelArt.h"
#include "views/property/views/uPropertyView_PICEx.h"

TMediaActPanel_PICEx::TMediaActPanel_PICEx(QWidget* Parent) : TMediaActPanel(Parent) {
  setObjectName(QStringLiteral("MediaActPanel_PICEx"));
  resize(443, 270);

  btnPrevious = new QPushButton(TActPanelArt::ArrowIcon(TActPanelArt::TArrow::Left),
                                QStringLiteral("上一张"), this);
  btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
  btnPrevious->setGeometry(12, 8, 78, 30);
  btnNext = new QPushButton(TActPanelArt::ArrowIcon(TActPanelArt::TArrow::Right),
                            QStringLiteral("下一张"), this);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  // Right-to-left puts the arrow icon after the caption, mirroring the previous button.
  btnNext->setLayoutDirection(Qt::RightToLeft);
  btnNext->setGeometry(96, 8, 78, 30);

  cbAutoModel = new QCheckBox(QStringLiteral("自动播放模式"), this);
  cbAutoModel->setObjectName(QStringLiteral("cbAutoModel"));
  cbAutoModel->setGeometry(12, 48, 117, 17);
  cbAutoModel->setChecked(false);
  edtMediaPicIndex = new QLineEdit(this);
  edtMediaPicIndex->setObjectName(QStringLiteral("edtMediaPicIndex"));
  edtMediaPicIndex->setGeometry(114, 45, 26, 21);
  lbMediaPicCount = new QLabel(this);
  lbMediaPicCount->setObjectName(QStringLiteral("lbMediaPicCount"));
  lbMediaPicCount->move(146, 48);

  btnPreviousPage = new QToolButton(this);
  btnPreviousPage->setObjectName(QStringLiteral("btnPreviousPage"));
  btnPreviousPage->setIcon(TActPanelArt::ArrowIcon(TActPanelArt::TArrow::PageLeft));
  btnPreviousPage->setGeometry(180, 2, 31, 68);
  Panel1 = new QFrame(this);
  Panel1->setObjectName(QStringLiteral("Panel1"));
  Panel1->setGeometry(210, 0, 323, 69);
  // The bar frame is 510 pixels wide inside the 323-pixel Panel1, which clips it to the visible
  // part.
  ViewImageBarFrame = new TViewImageBarFrame(Panel1);
  ViewImageBarFrame->setGeometry(0, 3, 510, 68);
  btnNextPage = new QToolButton(this);
  btnNextPage->setObjectName(QStringLiteral("btnNextPage"));
  btnNextPage->setIcon(TActPanelArt::ArrowIcon(TActPanelArt::TArrow::PageRight));
  btnNextPage->setGeometry(532, 2, 31, 68);

  connect(btnNext, &QPushButton::clicked, this, [this] { OnNextClick(); });
  connect(btnPrevious, &QPushButton::clicked, this, [this] { OnPreviousClick(); });
  connect(btnNextPage, &QToolButton::clicked, this, [this] {
    if (FDesignedMedia) FDesignedMedia->NextPage();
  });
  connect(btnPreviousPage, &QToolButton::clicked, this, [this] {
    if (FDesignedMedia) FDesignedMedia->PreviousPage();
  });
  connect(edtMediaPicIndex, &QLineEdit::returnPressed, this, [this] { OnMediaPicIndexEnter(); });
  connect(cbAutoModel, &QCheckBox::clicked, this,
          [this](bool Checked) { OnAutoModelClick(Checked); });

  // Sizes the panel to the parent once now; later sizes arrive through the base class's resize
  // filter.
  if (Parent) ParentResized(Parent->size());
}

TMediaActPanel_PICEx::~TMediaActPanel_PICEx() {
  ReleaseDesignedMedia();
}

void TMediaActPanel_PICEx::ReleaseDesignedMedia() {
  // The media is touched only while its life token has not expired, since the raw pointer alone
  // cannot tell whether it was destroyed.
  if (FDesignedMedia && !FDesignedMediaAlive.expired()) {
    // The thread pointer is cleared only if it is still this panel's, so a worker set by someone
    // else is left in place.
    if (FDesignedMedia->ViewImageBarControlThread == FThread.get())
      FDesignedMedia->ViewImageBarControlThread = nullptr;
    FDesignedMedia->OnMediaPicIndexChange = nullptr;
  }
  if (ViewImageBarFrame) ViewImageBarFrame->OnImageClick = nullptr;
  // The worker ends (a slide in progress stops at once) before the
  // controller it runs goes.
  FThread.reset();
  FControl.reset();
  FDesignedMedia = nullptr;
  FDesignedMediaAlive.reset();
}

void TMediaActPanel_PICEx::SetDesignedMedia(TDesignedMedia* ADesignedMedia) {
  auto* media = dynamic_cast<TDesignedMedia_PICEx*>(ADesignedMedia);
  // When the same media comes again with a running worker, nothing is rebuilt; only the property
  // view and the check box are refreshed.
  if (media != FDesignedMedia || !FThread) {
    ReleaseDesignedMedia();
    // For any other kind of media, the panel is left released and idle.
    if (!media) return;
    FDesignedMedia = media;
    FDesignedMediaAlive = media->LifeToken();
    // The controller is made before the thread that runs it, and the thread is started before the
    // media is given it.
    FControl = std::make_unique<TViewImageBarControl_ImageEx>(*ViewImageBarFrame);
    FControl->SetImageExList(media->ImageExList);
    FThread = TOperationThread::Create<TViewImageBarControlThread>(true, *FControl);
    FThread->Start();
    media->ViewImageBarControlThread = FThread.get();
    // These callbacks capture this; ReleaseDesignedMedia clears them, and the destructor runs it.
    media->OnMediaPicIndexChange = [this](int Index, int Count) { SetMediaPicIndex(Index, Count); };
    ViewImageBarFrame->OnImageClick = [this](int Index, int MediaIndex) {
      OnViewImageBarImageClick(Index, MediaIndex);
    };
  }
  BindPropertyView(media);
  SetAutoMedia(media->Model->AutoModel);
}

void TMediaActPanel_PICEx::ParentResized(const QSize& Size) {
  setGeometry(0, 0, Size.width(), Size.height());
}

void TMediaActPanel_PICEx::SetMediaPicIndex(int aCurrentMediaPicIndex, int aMediaPicIndexCount) {
  // A count of 0 hides the index box and the count label; their old text stays.
  const bool any = aMediaPicIndexCount != 0;
  if (any) {
    edtMediaPicIndex->setText(QString::number(aCurrentMediaPicIndex + 1));
    lbMediaPicCount->setText(QStringLiteral("/ %1").arg(aMediaPicIndexCount));
    // The label fits its new text, for example "/ 12".
    lbMediaPicCount->adjustSize();
  }
  edtMediaPicIndex->setVisible(any);
  lbMediaPicCount->setVisible(any);
}

void TMediaActPanel_PICEx::SetAutoMedia(bool IsAutoMedia) {
  // Blocking signals keeps this programmatic change from emitting the check box's signals.
  const QSignalBlocker quiet(cbAutoModel);
  cbAutoModel->setChecked(IsAutoMedia);
}

TPropertyView_PICEx* TMediaActPanel_PICEx::PropertyView_PICEx() {
  return dynamic_cast<TPropertyView_PICEx*>(BindPropertyView(FDesignedMedia));
}

void TMediaActPanel_PICEx::StopAutoPlaying() {
  TMediaObject_PICEx* model = FDesignedMedia ? FDesignedMedia->Model : nullptr;
  // Does nothing unless automatic play is on. Otherwise it stops play, clears the flag, writes it
  // to the media data and shows that data in the property panel.
  if (!model || !model->AutoModel) return;
  FDesignedMedia->Stop();
  model->AutoModel = false;
  model->WriteMediaData();
  RefreshPropertyPanel(FDesignedMedia, model->MediaData);
  SetAutoMedia(false);
}

void TMediaActPanel_PICEx::OnNextClick() {
  if (!FDesignedMedia) return;
  StopAutoPlaying();
  FDesignedMedia->Next(false);
}

void TMediaActPanel_PICEx::OnPreviousClick() {
  if (!FDesignedMedia) return;
  StopAutoPlaying();
  FDesignedMedia->Previous();
}

void TMediaActPanel_PICEx::OnViewImageBarImageClick(int Index, int MediaIndex) {
  if (!FDesignedMedia) return;
  StopAutoPlaying();
  FDesignedMedia->SelectImage(MediaIndex, Index);
}

void TMediaActPanel_PICEx::OnMediaPicIndexEnter() {
  if (!FDesignedMedia) return;
  const QString text = edtMediaPicIndex->text();
  bool isNumber = false;
  const int number = text.trimmed().toInt(&isNumber);
  // Input is 1-based: "3" selects picture index 2. Text that is not a number, a value below 1, or
  // a selection the media refuses all lead to the message.
  if (isNumber && number >= 1 && FDesignedMedia->SelectImage(number - 1)) return;
  // The modal message runs the event loop, so the panel is guarded before it is shown.
  const QPointer<TMediaActPanel_PICEx> self(this);
  QMessageBox::information(this, QApplication::applicationName(),
                           QStringLiteral("没有序号为\"%1\"的图像").arg(text));
  // The panel may have gone while the message was up.
  if (self && FDesignedMedia)
    edtMediaPicIndex->setText(QString::number(FDesignedMedia->CurrentPicIndex() + 1));
}

void TMediaActPanel_PICEx::OnAutoModelClick(bool Checked) {
  if (!FDesignedMedia) return;
  // The property view takes the change when it shows this media.
  if (TPropertyView_PICEx* view = PropertyView_PICEx()) {
    view->SetAutoMedia(Checked);
  } else {
    // Nothing takes the change: the box keeps telling the truth.
    SetAutoMedia(FDesignedMedia->Model->AutoModel);
  }
}
