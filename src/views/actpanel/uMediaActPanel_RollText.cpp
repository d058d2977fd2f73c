/*
 * Builds the page-flip text's action panel at a fixed layout and keeps it in step with one
 * TDesignedMedia_RollText. SetDesignedMedia hooks the media's OnCurrentIndexChanged and
 * OnInitActPanel callbacks, which drive SetCurrentIndex and InitParm; ReleaseDesignedMedia unhooks
 * them, but only while the media's life token has not expired. Hand steps (buttons, list clicks, a
 * typed number) first call ClearAutoModel and then move the media. The automatic-play box goes
 * through the property view when there is one, so the box, the property row and the model hold one
 * setting.
 */
#include "views/actpanel/uMediaActPanel_RollText.h"

#include <QSignalBlocker>
#include <algorithm>

#include "entity/media/rolltext/uDesignedMedia_RollText.h"
#include "entity/media/rolltext/uMediaObject_RollText.h"
#include "views/actpanel/uActPanelArt.h"
#include "views/property/views/uPropertyView_RollText.h"

namespace {

// The list as one text, a line per entry.
QString AsOneText(const QStringList& List) {
  // Each entry gets a trailing newline, so ["a", "b"] gives "a\nb\n" and an empty list gives an
  // empty text; the result is only compared with CurrentTextList in SetTextList.
  QString text;
  for (const QString& entry : List) text += entry + QLatin1Char('\n');
  return text;
}

}  // namespace

// The child widgets sit at fixed positions in a 612 by 84 panel; only the list's width changes
// later, in ParentResized.
TMediaActPanel_RollText::TMediaActPanel_RollText(QWidget* Parent) : TMediaActPanel(Parent) {
  setObjectName(QStringLiteral("MediaActPanel_RollText"));
  resize(612, 84);

  cbAutoModel = new QCheckBox(QStringLiteral("自动播放模式"), this);
  cbAutoModel->setObjectName(QStringLiteral("cbAutoModel"));
  cbAutoModel->setGeometry(12, 11, 117, 22);
  edtTextIndex = new QLineEdit(this);
  edtTextIndex->setObjectName(QStringLiteral("edtTextIndex"));
  edtTextIndex->setGeometry(12, 40, 28, 21);
  lbTextCount = new QLabel(this);
  lbTextCount->setObjectName(QStringLiteral("lbTextCount"));
  lbTextCount->setGeometry(44, 43, 33, 20);
  btnPrevious = new QPushButton(TActPanelArt::ArrowIcon(TActPanelArt::TArrow::Up),
                                QStringLiteral("向上"), this);
  btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
  btnPrevious->setGeometry(136, 9, 69, 27);
  btnNext = new QPushButton(TActPanelArt::ArrowIcon(TActPanelArt::TArrow::Down),
                            QStringLiteral("向下"), this);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  btnNext->setGeometry(135, 43, 71, 27);
  lbTextList = new QListWidget(this);
  lbTextList->setObjectName(QStringLiteral("lbTextList"));
  lbTextList->setGeometry(219, 2, 391, 70);
  lbTextList->setUniformItemSizes(true);

  // Each hand step stops automatic flipping before it moves the media; with no media the click
  // does nothing.
  connect(btnNext, &QPushButton::clicked, this, [this] {
    if (!FDesignedMedia) return;
    ClearAutoModel();
    FDesignedMedia->Next(true);
  });
  connect(btnPrevious, &QPushButton::clicked, this, [this] {
    if (!FDesignedMedia) return;
    ClearAutoModel();
    FDesignedMedia->Previous(true);
  });
  // The list holds one row per entry in order, so the clicked row is the text's index: row 0 is
  // text 1.
  connect(lbTextList, &QListWidget::itemClicked, this, [this](QListWidgetItem* Item) {
    if (!FDesignedMedia || !Item) return;
    const int row = lbTextList->row(Item);
    ClearAutoModel();
    FDesignedMedia->SetCurrentIndex(row);
  });
  connect(edtTextIndex, &QLineEdit::returnPressed, this, [this] { OnTextIndexEnter(); });
  connect(cbAutoModel, &QCheckBox::clicked, this,
          [this](bool Checked) { OnAutoModelClick(Checked); });

  // The width follows the parent at once instead of waiting for its first resize.
  if (Parent) ParentResized(Parent->size());
}

TMediaActPanel_RollText::~TMediaActPanel_RollText() {
  ReleaseDesignedMedia();
}

// The callbacks are cleared only while the media's life token is alive. The pointer and the token
// are dropped in every case, so each method's null check then returns early.
void TMediaActPanel_RollText::ReleaseDesignedMedia() {
  if (FDesignedMedia && !FDesignedMediaAlive.expired()) {
    FDesignedMedia->OnCurrentIndexChanged = nullptr;
    FDesignedMedia->OnInitActPanel = nullptr;
  }
  FDesignedMedia = nullptr;
  FDesignedMediaAlive.reset();
}

// Hooking runs only when the media changes; the same media again goes straight to binding the
// property view. A cast that gives null while a media is held releases that media and returns
// before binding. The shown-list state is reset, so the next InitParm fills the box even when the
// new text equals the old one.
void TMediaActPanel_RollText::SetDesignedMedia(TDesignedMedia* ADesignedMedia) {
  auto* media = dynamic_cast<TDesignedMedia_RollText*>(ADesignedMedia);
  if (media != FDesignedMedia) {
    ReleaseDesignedMedia();
    CurrentTextList.clear();
    FTextListShown = false;
    if (!media) return;
    FDesignedMedia = media;
    FDesignedMediaAlive = media->LifeToken();
    // Both lambdas capture this; ReleaseDesignedMedia, which the destructor also calls, sets them
    // to null again.
    media->OnCurrentIndexChanged = [this](int) { SetCurrentIndex(); };
    media->OnInitActPanel = [this] { InitParm(); };
  }
  BindPropertyView(media);
}

void TMediaActPanel_RollText::InitParm() {
  SetTextList();
  SetAutoModel();
}

void TMediaActPanel_RollText::SetTextList() {
  if (!FDesignedMedia) return;
  const QStringList& list = FDesignedMedia->RollModel->TextList.Strings;
  const QString text = AsOneText(list);
  // After the first fill, an unchanged list returns here, which leaves the rows, the selected row
  // and the count label as they are.
  if (FTextListShown && text == CurrentTextList) return;
  QStringList lines;
  // Rows read "1)  first", "2)  second": the number is the index + 1.
  for (int i = 0; i < list.size(); ++i) lines << QStringLiteral("%1)  %2").arg(i + 1).arg(list[i]);
  QStringList shown;
  for (int i = 0; i < lbTextList->count(); ++i) shown << lbTextList->item(i)->text();
  // Rows are rebuilt only when their texts differ, so an unchanged list keeps its rows and its
  // scroll position.
  if (shown != lines) {
    lbTextList->clear();
    lbTextList->addItems(lines);
  }
  // The row is selected only after the rows exist, since setCurrentRow cannot select a row that is
  // not there.
  SetCurrentIndex();
  lbTextCount->setText(QStringLiteral("/ %1").arg(list.size()));
  CurrentTextList = text;
  FTextListShown = true;
}

void TMediaActPanel_RollText::SetAutoModel() {
  if (!FDesignedMedia) return;
  // No signal of the box fires while the model's value is copied into it.
  const QSignalBlocker quiet(cbAutoModel);
  cbAutoModel->setChecked(FDesignedMedia->RollModel->AutoModel);
}

void TMediaActPanel_RollText::SetCurrentIndex() {
  if (!FDesignedMedia) return;
  const int index = FDesignedMedia->CurrentIndex();
  // Index 0 shows "1"; the row is set under a blocker, so the list's selection signals stay quiet.
  edtTextIndex->setText(QString::number(index + 1));
  const QSignalBlocker quiet(lbTextList);
  lbTextList->setCurrentRow(index);
}

void TMediaActPanel_RollText::ParentResized(const QSize& Size) {
  resize(Size.width(), height());
  // The list takes what the action area leaves of its width.
  QWidget* area = parentWidget();
  // Example: an action area 800 wide with the list at x 219 gives 800 - 219 - 10 = 571; an area
  // narrower than x + 10 gives width 0, never a negative one.
  if (area)
    lbTextList->resize(std::max(0, area->width() - lbTextList->x() - 10), lbTextList->height());
}

TPropertyView_RollText* TMediaActPanel_RollText::PropertyView_RollText() {
  // Null when no property view is bound or the bound one is not of the rolltext kind.
  return dynamic_cast<TPropertyView_RollText*>(BindPropertyView(FDesignedMedia));
}

// Needs FDesignedMedia to be set; every caller checks it first. The box is unticked every time,
// but the media data is written and the property panel refreshed only when automatic flipping was
// on, so repeated steps add nothing.
void TMediaActPanel_RollText::ClearAutoModel() {
  TMediaObject_RollText* model = FDesignedMedia->RollModel;
  const bool wasAuto = model->AutoModel;
  model->AutoModel = false;
  SetAutoModel();
  if (!wasAuto) return;
  // The property row shows the change too; otherwise a later edit of any
  // row would write the old setting back and flipping would start again.
  model->WriteMediaData();
  RefreshPropertyPanel(FDesignedMedia, model->MediaData);
}

void TMediaActPanel_RollText::OnTextIndexEnter() {
  if (!FDesignedMedia) return;
  bool isNumber = false;
  const int number = edtTextIndex->text().trimmed().toInt(&isNumber);
  // A number outside the list is ignored by the media.
  if (isNumber && number >= 1) FDesignedMedia->SetCurrentIndex(number - 1);
  SetCurrentIndex();
}

void TMediaActPanel_RollText::OnAutoModelClick(bool Checked) {
  if (!FDesignedMedia) return;
  // With a property view, the change goes through its SetAutoModel; without one, the box is reset
  // to the model's value, which undoes the click.
  if (TPropertyView_RollText* view = PropertyView_RollText())
    view->SetAutoModel(Checked);
  else
    SetAutoModel();
}
