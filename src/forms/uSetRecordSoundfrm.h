#pragma once

#include <QDialog>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <functional>

class TVideoRecordControl;

// "录音控制": which sound input the recording (and the spectrum) listens
// to, and its volume. Each line is one of the sound server's inputs,
// checked when it is the one recorded; only one can be checked. "停止录音"
// switches recording off, "声音属性" sets the checked input's volume.
class TSetRecordSoundForm : public QDialog {
 public:
  explicit TSetRecordSoundForm(QWidget* Parent = nullptr);

  void Init(TVideoRecordControl* aRecorder);
  // Shows the window modally for the recorder and frees it.
  static void Execute(QWidget* Parent, TVideoRecordControl* aRecorder);

  QLabel* Label1 = nullptr;
  QListWidget* clsSoundPinList = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
  QPushButton* btnMute = nullptr;
  QPushButton* btnSoundSetting = nullptr;

  // The volume asked for by "声音属性" (0 to 100); unset: a dialog asks.
  std::function<bool(int& Volume)> AskVolume;

 private:
  void FillList();
  void OnItemChanged(QListWidgetItem* Item);
  void Apply(bool AllOff);
  void EditVolume();

  TVideoRecordControl* FRecorder = nullptr;
  bool FEnableMultiSelect = false;
  bool FFilling = false;
};
