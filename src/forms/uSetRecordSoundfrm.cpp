/*
 * Binds the record-sound dialog to a TVideoRecordControl. Init reads the recorder's multi-select
 * and mute options and fills a checkable list from its sound-pin list. In single-select mode
 * OnItemChanged unchecks every other line when one is checked, and FFilling keeps the list's own
 * check changes from re-entering that logic. "确定" writes the check marks back through Apply,
 * "停止录音" writes every pin disabled, and "声音属性" reads and sets one pin's volume.
 */
#include "forms/uSetRecordSoundfrm.h"

#include <QInputDialog>

#include "business/show/live/uVideoRecordControl.h"

TSetRecordSoundForm::TSetRecordSoundForm(QWidget* Parent) : QDialog(Parent) {
  setObjectName(QStringLiteral("SetRecordSoundForm"));
  setWindowTitle(QStringLiteral("录音控制"));
  setFixedSize(474, 413);
  Label1 = new QLabel(this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(69, 20, 380, 20);
  clsSoundPinList = new QListWidget(this);
  clsSoundPinList->setObjectName(QStringLiteral("clsSoundPinList"));
  clsSoundPinList->setGeometry(69, 48, 337, 297);
  // All four buttons share one row at y 365 and differ only in caption, name and left edge.
  auto button = [this](const QString& Caption, const char* Name, int Left) {
    auto* b = new QPushButton(Caption, this);
    b->setObjectName(QLatin1String(Name));
    b->setGeometry(Left, 365, 80, 28);
    return b;
  };
  btnSoundSetting = button(QStringLiteral("声音属性"), "btnSoundSetting", 30);
  btnMute = button(QStringLiteral("停止录音"), "btnMute", 130);
  btnOk = button(QStringLiteral("确定"), "btnOk", 260);
  btnCancel = button(QStringLiteral("取消"), "btnCancel", 360);
  connect(clsSoundPinList, &QListWidget::itemChanged, this,
          [this](QListWidgetItem* Item) { OnItemChanged(Item); });
  connect(btnOk, &QPushButton::clicked, this, [this] {
    Apply(false);
    accept();
  });
  connect(btnMute, &QPushButton::clicked, this, [this] {
    Apply(true);
    accept();
  });
  connect(btnCancel, &QPushButton::clicked, this, &QDialog::reject);
  connect(btnSoundSetting, &QPushButton::clicked, this, [this] { EditVolume(); });
}

void TSetRecordSoundForm::Execute(QWidget* Parent, TVideoRecordControl* aRecorder) {
  // The form lives on the stack, so it is destroyed when exec returns.
  TSetRecordSoundForm form(Parent);
  form.Init(aRecorder);
  form.exec();
}

void TSetRecordSoundForm::Init(TVideoRecordControl* aRecorder) {
  FRecorder = aRecorder;
  // A null recorder gives single-select mode, a hidden "停止录音" and an empty list.
  FEnableMultiSelect = FRecorder && FRecorder->GetEnableMultiSelect();
  Label1->setText(FEnableMultiSelect ? QStringLiteral("请选择以下录音控制参数(选项可多选):")
                                     : QStringLiteral("请选择以下录音控制参数(选项只能单选):"));
  btnMute->setVisible(FRecorder && FRecorder->GetEnableMute());
  FillList();
}

void TSetRecordSoundForm::FillList() {
  // setCheckState below emits itemChanged; FFilling makes OnItemChanged ignore those while the
  // list is built.
  FFilling = true;
  clsSoundPinList->clear();
  if (FRecorder)
    for (const TSoundPinItem& pin : FRecorder->GetSoundPinList()) {
      auto* item = new QListWidgetItem(pin.PinName, clsSoundPinList);
      item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable | Qt::ItemIsSelectable);
      item->setCheckState(pin.Enable ? Qt::Checked : Qt::Unchecked);
      item->setSizeHint(QSize(0, 23));
    }
  FFilling = false;
}

void TSetRecordSoundForm::OnItemChanged(QListWidgetItem* Item) {
  // Reacts only to a user checking a line in single-select mode; unchecking never touches the
  // others.
  if (FFilling || FEnableMultiSelect || Item->checkState() != Qt::Checked) return;
  // Unchecking the other lines emits itemChanged again, so the guard is raised around the loop.
  FFilling = true;
  for (int i = 0; i < clsSoundPinList->count(); ++i)
    if (clsSoundPinList->item(i) != Item) clsSoundPinList->item(i)->setCheckState(Qt::Unchecked);
  FFilling = false;
}

void TSetRecordSoundForm::Apply(bool AllOff) {
  if (!FRecorder) return;
  // The pin list is re-read from the recorder and its Enable flags are overwritten in list order,
  // row i setting pin i.
  std::vector<TSoundPinItem> pins = FRecorder->GetSoundPinList();
  // A list that no longer matches the inputs is not applied.
  if (static_cast<int>(pins.size()) == clsSoundPinList->count()) {
    for (std::size_t i = 0; i < pins.size(); ++i)
      pins[i].Enable =
          !AllOff && clsSoundPinList->item(static_cast<int>(i))->checkState() == Qt::Checked;
    FRecorder->SetSoundPinList(pins);
  }
  FRecorder->GetSoundPinList();
}

void TSetRecordSoundForm::EditVolume() {
  if (!FRecorder) return;
  int row = -1;
  // Takes the first checked line, else the current row; with neither nothing is asked.
  for (int i = 0; i < clsSoundPinList->count() && row < 0; ++i)
    if (clsSoundPinList->item(i)->checkState() == Qt::Checked) row = i;
  if (row < 0) row = clsSoundPinList->currentRow();
  if (row < 0) return;
  int volume = FRecorder->GetSoundPinVolume(static_cast<std::size_t>(row));
  // A negative volume from the recorder ends the action without asking.
  if (volume < 0) return;
  bool ok = false;
  // AskVolume replaces the input dialog when set; the dialog limits the value to 0–100 in steps of
  // 1.
  if (AskVolume) {
    ok = AskVolume(volume);
  } else {
    volume = QInputDialog::getInt(
        this, QStringLiteral("声音属性"),
        clsSoundPinList->item(row)->text() + QStringLiteral("\n录音音量(0-100):"), volume, 0, 100,
        1, &ok);
  }
  // The volume is written only when the user confirmed.
  if (ok) FRecorder->SetSoundPinVolume(static_cast<std::size_t>(row), volume);
}
