/*
 * Builds the background music's action panel and wires its controls to the music object. Button
 * clicks go through Act, which disables the button while the music's call runs. The file box
 * refills itself from the music list just before it drops down, and choosing a row makes that row
 * current and plays it. A 250 ms timer polls the player's position and duration to move the
 * position bar, and releasing the bar seeks. Updates pushed from the music side block the widgets'
 * signals, so they do not come back as user actions.
 */
#include "views/actpanel/uMediaActPanel_BackgroundMusic.h"

#include <QAbstractItemView>
#include <QFileInfo>
#include <QSignalBlocker>

#include "common/components/sound/uSoundLevel.h"
#include "entity/media/backgroundmusic/uBackgroundMusicList.h"
#include "entity/media/backgroundmusic/uDesignedMedia_BackgroundMusic.h"
#include "entity/media/backgroundmusic/uTSSound.h"

namespace {

// Opening the drop-down fills it first (and plays nothing).
class TSoundFileBox : public QComboBox {
 public:
  TSoundFileBox(QWidget* Parent, std::function<void()> aBeforePopup)
      : QComboBox(Parent), FBeforePopup(std::move(aBeforePopup)) {}
  // The callback runs before the list opens, so the popup shows the current entries.
  void showPopup() override {
    if (FBeforePopup) FBeforePopup();
    QComboBox::showPopup();
  }

 private:
  std::function<void()> FBeforePopup;
};

// The position bar's resolution: its value is position × 1000 / duration, so 30 s into a 120 s
// file gives 250.
constexpr int kPositionSteps = 1000;

}  // namespace

TMediaActPanel_BackgroundMusic::TMediaActPanel_BackgroundMusic(QWidget* Parent)
    : TMediaActPanel(Parent) {
  setObjectName(QStringLiteral("MediaActPanel_BackgroundMusic"));
  resize(443, 70);
  auto button = [this](const QString& Caption, const char* Name, int Left, int Width) {
    auto* b = new QPushButton(Caption, this);
    b->setObjectName(QLatin1String(Name));
    b->setGeometry(Left, 8, Width, 25);
    return b;
  };
  btnPlay = button(QStringLiteral("播放(F5)"), "btnPlay", 7, 63);
  btnStop = button(QStringLiteral("停止(F6)"), "btnStop", 71, 63);
  btnPrevious = button(QStringLiteral("上一个"), "btnPrevious", 135, 53);
  btnNext = button(QStringLiteral("下一个"), "btnNext", 189, 53);
  TeTrackBar = new QSlider(Qt::Horizontal, this);
  TeTrackBar->setObjectName(QStringLiteral("TeTrackBar"));
  TeTrackBar->setGeometry(249, 7, 317, 25);
  TeTrackBar->setRange(0, kPositionSteps);
  // Stays disabled until ShowPosition sees a positive duration.
  TeTrackBar->setEnabled(false);
  Label1 = new QLabel(QStringLiteral("播放媒体文件："), this);
  Label1->setObjectName(QStringLiteral("Label1"));
  Label1->setGeometry(11, 45, 90, 17);
  cbxSoundFile = new TSoundFileBox(this, [this] { FillSoundFiles(); });
  cbxSoundFile->setObjectName(QStringLiteral("cbxSoundFile"));
  cbxSoundFile->setGeometry(101, 39, 145, 23);
  cbxSoundFile->setEditable(false);
  lbSound = new QLabel(QStringLiteral("音量："), this);
  lbSound->setObjectName(QStringLiteral("lbSound"));
  lbSound->setGeometry(258, 45, 40, 17);
  tbSoundLevel = new QSlider(Qt::Horizontal, this);
  tbSoundLevel->setObjectName(QStringLiteral("tbSoundLevel"));
  tbSoundLevel->setGeometry(292, 40, 150, 25);
  tbSoundLevel->setRange(TSoundLevel::Min, TSoundLevel::Max);
  // Set before the valueChanged connection below, so no volume is sent to a music during
  // construction.
  tbSoundLevel->setValue(0);

  connect(btnPlay, &QPushButton::clicked, this,
          [this] { Act(btnPlay, [this] { FDesignedMedia->Play_Direct(); }); });
  connect(btnStop, &QPushButton::clicked, this,
          [this] { Act(btnStop, [this] { FDesignedMedia->Stop(); }); });
  connect(btnPrevious, &QPushButton::clicked, this,
          [this] { Act(btnPrevious, [this] { FDesignedMedia->Previous(); }); });
  connect(btnNext, &QPushButton::clicked, this,
          [this] { Act(btnNext, [this] { FDesignedMedia->Next(); }); });
  connect(cbxSoundFile, &QComboBox::activated, this, [this](int Row) { OnSoundFileChosen(Row); });
  connect(tbSoundLevel, &QSlider::valueChanged, this, [this](int Value) {
    // User changes go straight to the music. SetSoundLevel blocks this signal, so a level that
    // comes from the music is not sent back.
    if (FDesignedMedia) FDesignedMedia->SetSoundLevel(Value);
  });
  connect(TeTrackBar, &QSlider::sliderReleased, this, [this] {
    TTSSound* sound = FDesignedMedia ? FDesignedMedia->TSSound() : nullptr;
    const std::int64_t duration = sound ? sound->DurationMs() : -1;
    // The seek target is in milliseconds: value 500 on a 90 000 ms file seeks to 45 000. Nothing
    // happens while the duration is unknown (0 or less).
    if (duration > 0) sound->Seek(duration * TeTrackBar->value() / kPositionSteps);
  });
  // The position is read from the player, which never waits on us.
  FPositionTimer = new QTimer(this);
  FPositionTimer->setInterval(250);
  connect(FPositionTimer, &QTimer::timeout, this, [this] { ShowPosition(); });
  FPositionTimer->start();
}

void TMediaActPanel_BackgroundMusic::SetDesignedMedia(TDesignedMedia* ADesignedMedia) {
  // The cast gives null for any other kind of media. The guarded pointer also turns null if the
  // music is destroyed, which is why every use checks it.
  FDesignedMedia = dynamic_cast<TDesignedMedia_BackgroundMusic*>(ADesignedMedia);
  BindPropertyView(ADesignedMedia);
  // Refreshes the bar at once instead of waiting up to one timer tick.
  ShowPosition();
}

QString TMediaActPanel_BackgroundMusic::EntryText(int Index, const QString& SoundFile) {
  // Index 0 with a path ending in song.mp3 gives "1)  song.mp3".
  return QString::number(Index + 1) + QStringLiteral(")  ") + QFileInfo(SoundFile).fileName();
}

void TMediaActPanel_BackgroundMusic::Act(QPushButton* Button, const std::function<void()>& Action) {
  if (!FDesignedMedia) return;
  Button->setEnabled(false);
  // A scope guard: its destructor runs on normal return and on an exception alike. The QPointer
  // skips the call if the button was destroyed during Action.
  struct TEnable {
    QPointer<QPushButton> Button;
    ~TEnable() {
      if (Button) Button->setEnabled(true);
    }
  } enable{Button};
  Action();
}

void TMediaActPanel_BackgroundMusic::SetSoundFileText(int Index, const QString& SoundFile) {
  const QSignalBlocker quiet(cbxSoundFile);
  const QString text = EntryText(Index, SoundFile);
  // An empty box first gets one entry, so there is an item to rename.
  if (cbxSoundFile->count() == 0) cbxSoundFile->addItem(text);
  // The entry is renamed and selected only when Index is a row of a box holding more than one
  // entry. Otherwise the current row's text is replaced, for example the single entry added above.
  if (Index >= 0 && Index < cbxSoundFile->count() && cbxSoundFile->count() > 1) {
    cbxSoundFile->setItemText(Index, text);
    cbxSoundFile->setCurrentIndex(Index);
  } else {
    cbxSoundFile->setItemText(cbxSoundFile->currentIndex(), text);
  }
}

void TMediaActPanel_BackgroundMusic::SetSoundLevel(int SoundLevel) {
  const QSignalBlocker quiet(tbSoundLevel);
  // Clamp keeps the value inside the slider's TSoundLevel range.
  tbSoundLevel->setValue(TSoundLevel::Clamp(SoundLevel));
}

void TMediaActPanel_BackgroundMusic::UpdateSoundFile() {
  FillSoundFiles();
  TBackgroundMusicList* list = FDesignedMedia ? FDesignedMedia->BackgroundMusicList : nullptr;
  // With no list or no current entry, the position bar goes back to the start.
  if (!list || !list->HasCurrentItem()) TeTrackBar->setValue(0);
}

void TMediaActPanel_BackgroundMusic::FillSoundFiles() {
  TBackgroundMusicList* list = FDesignedMedia ? FDesignedMedia->BackgroundMusicList : nullptr;
  if (!list) return;
  // Signals are blocked so that clearing and refilling emit no index changes. The list lock is
  // held while its entries are read.
  const QSignalBlocker quiet(cbxSoundFile);
  auto guard = list->Lock();
  cbxSoundFile->clear();
  for (int i = 0; i < list->Count(); ++i)
    cbxSoundFile->addItem(EntryText(i, list->Item(i).SoundPath));
  if (list->Count() > 0) {
    // A CurrentIndex outside the list, such as -1, selects the first row.
    const int current =
        list->CurrentIndex >= 0 && list->CurrentIndex < list->Count() ? list->CurrentIndex : 0;
    cbxSoundFile->setCurrentIndex(current);
  }
}

void TMediaActPanel_BackgroundMusic::OnSoundFileChosen(int Row) {
  TBackgroundMusicList* list = FDesignedMedia ? FDesignedMedia->BackgroundMusicList : nullptr;
  if (!list) return;
  // The box stays disabled until this returns, including the early return for a row no longer in
  // the list.
  cbxSoundFile->setEnabled(false);
  struct TEnable {
    QPointer<QComboBox> Box;
    ~TEnable() {
      if (Box) Box->setEnabled(true);
    }
  } enable{cbxSoundFile};
  {
    // The lock covers only the check and the assignment; PlayCurrent runs after it is released.
    auto guard = list->Lock();
    // The list may have changed since the box was filled, so the row is checked against the list
    // again.
    if (Row < 0 || Row >= list->Count()) return;
    list->CurrentIndex = Row;
  }
  FDesignedMedia->PlayCurrent();
}

void TMediaActPanel_BackgroundMusic::ShowPosition() {
  TTSSound* sound = FDesignedMedia ? FDesignedMedia->TSSound() : nullptr;
  const std::int64_t duration = sound ? sound->DurationMs() : -1;
  TeTrackBar->setEnabled(duration > 0);
  // While the user drags, the value is left alone so the drag is not overwritten; only the enabled
  // state follows the player.
  if (TeTrackBar->isSliderDown()) return;
  const QSignalBlocker quiet(TeTrackBar);
  // 45 000 ms of 90 000 ms gives 500. The product is taken in 64 bits before the division.
  TeTrackBar->setValue(
      duration > 0 ? static_cast<int>(sound->PositionMs() * kPositionSteps / duration) : 0);
}
