/*
 * Builds the video action panel and routes its controls to a TDesignedMedia_Video held through a
 * QPointer, so a destroyed media reads as null and each handler returns early. The buttons run
 * through Act, which disables the pressed button for the length of the call. The file box is
 * refilled from the media's file list each time it opens. A 500 ms timer moves the position bar to
 * match the player, and releasing the bar seeks. The Q_INVOKABLE setters change their widgets
 * under signal blockers, so nothing is sent back to the media.
 */
#include "views/actpanel/uMediaActPanel_Video.h"

#include <QFileInfo>
#include <QSignalBlocker>

#include "entity/media/video/uDesignedMedia_Video.h"
#include "entity/media/video/uTSVideo.h"
#include "entity/media/video/uVideoFilesList.h"
#include "views/actpanel/uActPanelArt.h"

void TVideoFileBox::showPopup() {
  // The signal is emitted before the list opens, so the connected UpdateVideoFile has refilled the
  // entries by the time they show.
  emit AboutToShowPopup();
  QComboBox::showPopup();
}

TMediaActPanel_Video::TMediaActPanel_Video(QWidget* Parent) : TMediaActPanel(Parent) {
  setObjectName(QStringLiteral("MediaActPanel_Video"));
  resize(612, 84);

  btnPlay = new QPushButton(QStringLiteral("播放"), this);
  btnPlay->setObjectName(QStringLiteral("btnPlay"));
  btnPlay->setGeometry(12, 8, 64, 27);
  btnStop = new QPushButton(QStringLiteral("停止"), this);
  btnStop->setObjectName(QStringLiteral("btnStop"));
  btnStop->setGeometry(82, 8, 64, 27);
  btnPrevious = new QPushButton(TActPanelArt::ArrowIcon(TActPanelArt::TArrow::Left),
                                QStringLiteral("上一个"), this);
  btnPrevious->setObjectName(QStringLiteral("btnPrevious"));
  btnPrevious->setGeometry(152, 8, 78, 27);
  btnNext = new QPushButton(TActPanelArt::ArrowIcon(TActPanelArt::TArrow::Right),
                            QStringLiteral("下一个"), this);
  btnNext->setObjectName(QStringLiteral("btnNext"));
  // Right-to-left puts the arrow icon after the text, mirroring the previous button.
  btnNext->setLayoutDirection(Qt::RightToLeft);
  btnNext->setGeometry(236, 8, 78, 27);
  cbVideoFile = new TVideoFileBox(this);
  cbVideoFile->setObjectName(QStringLiteral("cbVideoFile"));
  cbVideoFile->setGeometry(322, 9, 280, 25);
  cbVideoFile->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);

  TeTrackBar = new QSlider(Qt::Horizontal, this);
  TeTrackBar->setObjectName(QStringLiteral("TeTrackBar"));
  // The position is kept in thousandths of the duration: 500 is halfway.
  TeTrackBar->setRange(0, 1000);
  TeTrackBar->setGeometry(12, 46, 300, 22);
  TeTrackBar->setEnabled(false);
  lbSound = new QLabel(QStringLiteral("音量："), this);
  lbSound->setObjectName(QStringLiteral("lbSound"));
  lbSound->setGeometry(322, 46, 44, 22);
  tbSound = new QSlider(Qt::Horizontal, this);
  tbSound->setObjectName(QStringLiteral("tbSound"));
  // The page step of 500 is one twentieth of the 0..10000 range.
  tbSound->setRange(0, 10000);
  tbSound->setPageStep(500);
  tbSound->setGeometry(366, 46, 180, 22);
  tbSound->setValue(TTSVideo::DefaultSoundLevel);

  connect(btnPlay, &QPushButton::clicked, this,
          [this] { Act(btnPlay, [](TDesignedMedia_Video& M) { M.Play_Direct(); }); });
  connect(btnStop, &QPushButton::clicked, this,
          [this] { Act(btnStop, [](TDesignedMedia_Video& M) { M.Stop(); }); });
  connect(btnPrevious, &QPushButton::clicked, this,
          [this] { Act(btnPrevious, [](TDesignedMedia_Video& M) { M.Previous(); }); });
  connect(btnNext, &QPushButton::clicked, this,
          [this] { Act(btnNext, [](TDesignedMedia_Video& M) { M.Next(); }); });
  connect(cbVideoFile, &TVideoFileBox::AboutToShowPopup, this, [this] { UpdateVideoFile(); });
  connect(cbVideoFile, qOverload<int>(&QComboBox::activated), this,
          [this](int Index) { OnVideoFileChosen(Index); });
  // Every value change, by drag or by key, goes to the media; SetSoundLevel moves the slider while
  // it is blocked, so levels coming from the media are not sent back.
  connect(tbSound, &QSlider::valueChanged, this, [this](int Value) {
    if (FDesignedMedia) FDesignedMedia->SetSoundLevel(Value);
  });
  // The bar seeks only on release, not while it is dragged; OnTrackTimer leaves it alone while it
  // is held.
  connect(TeTrackBar, &QSlider::sliderReleased, this, [this] { OnTrackReleased(); });
  FTrackTimer.setInterval(TrackIntervalMs);
  connect(&FTrackTimer, &QTimer::timeout, this, [this] { OnTrackTimer(); });

  if (Parent) ParentResized(Parent->size());
}

TMediaActPanel_Video::~TMediaActPanel_Video() = default;

TDesignedMedia_Video* TMediaActPanel_Video::DesignedMedia() const {
  return FDesignedMedia.data();
}

void TMediaActPanel_Video::SetDesignedMedia(TDesignedMedia* ADesignedMedia) {
  // A media of any other kind casts to null and stops the timer; a video media gets its bars set
  // up and its property view bound, and then the timer runs.
  FDesignedMedia = dynamic_cast<TDesignedMedia_Video*>(ADesignedMedia);
  if (!FDesignedMedia) {
    FTrackTimer.stop();
    return;
  }
  ShowTrackBar();
  BindPropertyView(FDesignedMedia.data());
  FTrackTimer.start();
}

void TMediaActPanel_Video::ParentResized(const QSize& Size) {
  // Unlike the rolltext panel, this one takes the parent's whole size, height included.
  setGeometry(0, 0, Size.width(), Size.height());
}

// Example: index 0 with " C:/v/a.mp4 " and type 0 gives "1)  a.mp4"; type 1 keeps the whole
// trimmed text after "1)  ".
QString TMediaActPanel_Video::VideoFileText(int Index, const QString& VideoFile, int MediaType) {
  QString shown;
  if (MediaType == 0)
    shown = QFileInfo(VideoFile.trimmed()).fileName();
  else if (MediaType == 1)
    shown = VideoFile.trimmed();
  else
    return {};
  return QString::number(Index + 1) + QStringLiteral(")  ") + shown;
}

void TMediaActPanel_Video::SetVideoFileText(int Index, const QString& VideoFile, int MediaType) {
  const QSignalBlocker quiet(cbVideoFile);
  const QString text = VideoFileText(Index, VideoFile, MediaType);
  // An entry not yet in the box is appended, so the box can show the current file before the list
  // is refilled on opening.
  int row = cbVideoFile->findText(text);
  if (row < 0) {
    cbVideoFile->addItem(text);
    row = cbVideoFile->count() - 1;
  }
  cbVideoFile->setCurrentIndex(row);
}

void TMediaActPanel_Video::SetSoundLevel(int SoundLevel) {
  const QSignalBlocker quiet(tbSound);
  tbSound->setValue(SoundLevel);
}

void TMediaActPanel_Video::ShowTrackBar() {
  TDesignedMedia_Video* media = FDesignedMedia.data();
  // A hidden media leaves both bars as they were.
  if (!media || !media->Visible()) return;
  const bool seekable = media->IfHaveTrackBar();
  TeTrackBar->setEnabled(seekable);
  // Without seeking, the bar is disabled and quietly put back to 0.
  if (!seekable) {
    const QSignalBlocker quiet(TeTrackBar);
    TeTrackBar->setValue(0);
  }
  const bool sound = media->IfHaveSoundTrackBar();
  lbSound->setVisible(sound);
  tbSound->setVisible(sound);
}

void TMediaActPanel_Video::UpdateVideoFile() {
  TDesignedMedia_Video* media = FDesignedMedia.data();
  if (!media) return;
  const QSignalBlocker quiet(cbVideoFile);
  // The list is read in one go and let go before the box is touched: the
  // player's steps take the same lock.
  QStringList lines;
  int current = -1;
  {
    // The lock is held until the end of this block.
    auto lock = media->VideoFilesList->Lock();
    for (int i = 0; i < media->VideoFilesList->Count(); ++i) {
      const TVideoFilesListItem& item = media->VideoFilesList->Item(i);
      lines << VideoFileText(i, item.VideoPath, item.MediaType);
    }
    current = media->VideoFilesList->CurrentIndex;
  }
  cbVideoFile->clear();
  cbVideoFile->addItems(lines);
  // The stored index is selected only when it names one of the rows just read; -1 or an index past
  // the end leaves the selection that addItems made.
  if (current >= 0 && current < lines.size()) cbVideoFile->setCurrentIndex(current);
}

void TMediaActPanel_Video::OnVideoFileChosen(int Index) {
  TDesignedMedia_Video* media = FDesignedMedia.data();
  if (!media || Index < 0) return;
  // The box is off while the chosen entry starts. An Index at or past the list's count leaves
  // CurrentIndex unchanged, and PlayCurrent then plays the entry already current.
  cbVideoFile->setEnabled(false);
  {
    auto lock = media->VideoFilesList->Lock();
    if (Index < media->VideoFilesList->Count()) media->VideoFilesList->CurrentIndex = Index;
  }
  media->PlayCurrent();
  cbVideoFile->setEnabled(true);
}

void TMediaActPanel_Video::Act(QPushButton* Button,
                               const std::function<void(TDesignedMedia_Video&)>& Action) {
  TDesignedMedia_Video* media = FDesignedMedia.data();
  if (!media) return;
  // The guard re-enables the button when the scope ends, also when Action throws; the QPointer
  // skips a button destroyed in the meantime.
  struct TEnableAgain {
    QPointer<QPushButton> Button;
    ~TEnableAgain() {
      if (Button) Button->setEnabled(true);
    }
  } again{Button};
  Button->setEnabled(false);
  Action(*media);
}

void TMediaActPanel_Video::OnTrackTimer() {
  TDesignedMedia_Video* media = FDesignedMedia.data();
  // While the user holds the bar, the timer does not move it.
  if (!media || TeTrackBar->isSliderDown()) return;
  const TTSVideo& video = media->TSVideo();
  const std::int64_t duration = video.DurationMs();
  const QSignalBlocker quiet(TeTrackBar);
  if (duration > 0 && video.IfHaveTrackBar())
    TeTrackBar->setValue(static_cast<int>(video.PositionMs() * 1000 / duration));
}

void TMediaActPanel_Video::OnTrackReleased() {
  TDesignedMedia_Video* media = FDesignedMedia.data();
  if (!media) return;
  const std::int64_t duration = media->TSVideo().DurationMs();
  // The inverse of the timer: value 250 of 120000 ms seeks to 30000 ms; a duration of 0 or less
  // gives no seek.
  if (duration > 0) media->TSVideo().Seek(duration * TeTrackBar->value() / 1000);
}
