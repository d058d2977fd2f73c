/*
 * Connects the video model to a TTSVideo player and to the media's action panel. The constructor
 * wires the player's callbacks, attaches the face, and applies border, rectangle and display size
 * before ShowVideo can create a player, which may start it. Play controls pass to the base frame
 * and then to the player, and most of them copy IsRepeat from the model first. The panel is
 * reached only by method name through TellPanel. Frames and the design panel read DrawBMP, the
 * picture the player last scaled to the content rectangle.
 */
#include "entity/media/video/uDesignedMedia_Video.h"

#include <QFileInfo>
#include <QFont>
#include <QMetaObject>
#include <QPainter>

#include "entity/designed/uIMediaPage.h"
#include "entity/designed/uVideoFrameMedia.h"
#include "entity/media/video/uMediaObject_Video.h"
#include "entity/media/video/uTSVideo.h"
#include "entity/media/video/uVideoFilesList.h"

TDesignedMedia_Video::TDesignedMedia_Video(TMediaObject_Video* aMediaObject)
    : TMediaFrame(aMediaObject, QStringLiteral("TVideoFrameMedia__Video"), true),
      Model(aMediaObject),
      VideoFilesList(&aMediaObject->VideoFilesList),
      FTSVideo(std::make_unique<TTSVideo>(&aMediaObject->VideoFilesList)) {
  EnableFullScreen = true;
  MediaActPanelClassName = QStringLiteral("TMediaActPanel_Video");
  // The callbacks capture this, which is why the destructor resets FTSVideo before the rest of
  // this object goes.
  FTSVideo->OnVideofileChanged = [this](const QString& File) { OnVideofileChanged(File); };
  FTSVideo->OnPictureChanged = [this] {
    if (IMediaFace* face = Face()) face->RefreshContent();
  };
  FTSVideo->OnPlayStateChanged = [this] { ShowTrackBar(); };
  // The face exists before ShowVideo below can create a player and post picture notices that call
  // Face().
  AttachFace(CreateFace());
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  // The display size is set before ShowVideo, so the first picture SetPicture stores is already
  // scaled to the content rectangle.
  UpdateDisplaySize();
  ShowVideo();
}

TDesignedMedia_Video::~TDesignedMedia_Video() {
  // The panel calls into this media until it is gone; the player's
  // callbacks reach the face.
  FreeMediaActPanel();
  // Resetting runs TTSVideo's destructor, which stops its timer and retires its player before the
  // face is detached.
  FTSVideo.reset();
  DetachFace();
}

bool TDesignedMedia_Video::CanPlayPageMedia() const {
  // Without a page this is false, whatever the show is doing.
  return Model->MediaPage && Model->MediaPage->CanPlayPageMedia() && Visible();
}

void TDesignedMedia_Video::UpdateDisplaySize() {
  // The player scales every picture to this size, so DrawBMP already fits the content rectangle.
  FTSVideo->SetDisplaySize(GetMediaConRect().size());
}

void TDesignedMedia_Video::OnFaceResized() {
  UpdateDisplaySize();
}

void TDesignedMedia_Video::ShowVideo() {
  FTSVideo->IsRepeat = Model->IsRepeat;
  // Returns only when the current entry equals what the player holds and is not blank. A blank
  // path always goes on, so Init runs and records it.
  if (!FTSVideo->IsVideoPathChanged() && FTSVideo->VideoPath().trimmed().size() > 0) return;
  TellPanel("UpdateVideoFile");
  // A list edited while it plays goes on with its new current entry.
  if (FTSVideo->IsPlaying()) {
    FTSVideo->PlayCurrent();
    return;
  }
  // Init builds the player for the list's current entry. Autoplay waits until the page may play.
  FTSVideo->Init();
  if (CanPlayPageMedia() && Model->IsAutoPlay) Play_Direct();
}

void TDesignedMedia_Video::OnVideofileChanged(const QString& VideoFile) {
  int index = 0;
  int type = 0;
  {
    // Index and entry are read under the list's lock, so they belong to the same moment.
    auto lock = VideoFilesList->Lock();
    index = VideoFilesList->CurrentIndex;
    if (const TVideoFilesListItem* item = VideoFilesList->GetCurrentItem()) type = item->MediaType;
  }
  TellPanel("SetVideoFileText", Q_ARG(int, index), Q_ARG(QString, VideoFile), Q_ARG(int, type));
}

void TDesignedMedia_Video::TellPanel(const char* Operation, QGenericArgument A0,
                                     QGenericArgument A1, QGenericArgument A2) {
  QObject* panel = MediaActPanel.data();
  if (!panel) return;
  // The panel lives in the view layer; it is told by name, on this thread.
  QMetaObject::invokeMethod(panel, Operation, Qt::DirectConnection, A0, A1, A2);
}

std::int32_t TDesignedMedia_Video::Play() {
  // A show plays the video only where the page may play and when it is set
  // to play by itself.
  const bool showRuns = Model->MediaPage && Model->MediaPage->IsShowPlaying();
  // Example: while a show runs with IsAutoPlay off, this returns 0 without playing. With no show
  // running it always plays.
  if (showRuns && !(CanPlayPageMedia() && Model->IsAutoPlay)) return 0;
  return Play_Direct();
}

std::int32_t TDesignedMedia_Video::Play_Direct() {
  TMediaFrame::Play();
  // The model's IsRepeat can change between calls, so it is copied before every player action.
  FTSVideo->IsRepeat = Model->IsRepeat;
  FTSVideo->Play();
  return 0;
}

std::int32_t TDesignedMedia_Video::Pause() {
  TMediaFrame::Pause();
  FTSVideo->Pause();
  return 0;
}

std::int32_t TDesignedMedia_Video::Stop() {
  TMediaFrame::Stop();
  FTSVideo->Stop();
  return 0;
}

std::int32_t TDesignedMedia_Video::Reset() {
  FTSVideo->Reset();
  return 0;
}

void TDesignedMedia_Video::Next() {
  FTSVideo->IsRepeat = Model->IsRepeat;
  FTSVideo->Next();
}

void TDesignedMedia_Video::Previous() {
  FTSVideo->IsRepeat = Model->IsRepeat;
  FTSVideo->Previous();
}

void TDesignedMedia_Video::PlayCurrent() {
  FTSVideo->IsRepeat = Model->IsRepeat;
  FTSVideo->PlayCurrent();
}

void TDesignedMedia_Video::SetSoundLevel(int Level) {
  FTSVideo->SetSoundLevel(Level);
}

int TDesignedMedia_Video::SoundLevel() const {
  return FTSVideo->SoundLevel();
}

bool TDesignedMedia_Video::IfHaveTrackBar() const {
  return FTSVideo->IfHaveTrackBar();
}

bool TDesignedMedia_Video::IfHaveSoundTrackBar() const {
  return FTSVideo->IfHaveSoundTrackBar();
}

void TDesignedMedia_Video::ShowTrackBar() {
  TellPanel("ShowTrackBar");
}

void TDesignedMedia_Video::CreateMediaActPanel(const TMediaActPanelRegistry& Registry,
                                               QWidget* pnlMediaAct) {
  // The base class creates the panel. If there is none, there is nothing to fill in.
  TMediaFrame::CreateMediaActPanel(Registry, pnlMediaAct);
  if (!MediaActPanel) return;
  int index = 0;
  QString file;
  int type = 0;
  {
    auto lock = VideoFilesList->Lock();
    index = VideoFilesList->CurrentIndex;
    if (const TVideoFilesListItem* item = VideoFilesList->GetCurrentItem()) {
      file = item->VideoPath;
      type = item->MediaType;
    }
  }
  // The file text is sent only when there is a current entry with a path; the volume below is
  // always sent.
  if (!file.isEmpty())
    TellPanel("SetVideoFileText", Q_ARG(int, index), Q_ARG(QString, file), Q_ARG(int, type));
  TellPanel("SetSoundLevel", Q_ARG(int, FTSVideo->SoundLevel()));
}

void TDesignedMedia_Video::RefreshMedia() {
  // Applies the model's edits in the same order as the constructor. Then ShowVideo restarts only
  // when the current entry changed, and the items are written back.
  SetFrameBorder(*Model);
  SetFrameRect(QRect(Model->Left, Model->Top, Model->Width, Model->Height));
  UpdateDisplaySize();
  ShowVideo();
  Model->WriteMediaData();
}

void TDesignedMedia_Video::UpdatePosition() {
  // The new rectangle is stored in the model first, and then the player rescales to the content
  // size.
  StoreControlRect(*Model);
  UpdateDisplaySize();
}

void TDesignedMedia_Video::SafeStop() {
  TMediaFrame::SafeStop();
  FTSVideo->SafeStop();
}

bool TDesignedMedia_Video::IsSafeStopped() {
  // Both must report stopped; the player also waits for its retired players.
  return TMediaFrame::IsSafeStopped() && FTSVideo->IsSafeStopped();
}

void TDesignedMedia_Video::SampleContent(TVideoFrameMedia& VideoFrameMedia,
                                         const TMediaRenderState&) {
  // Whatever the player last delivered; never a wait for the next one.
  SampleMedia(VideoFrameMedia, FTSVideo->DrawBMP());
}

void TDesignedMedia_Video::PaintContent(QImage& Target) {
  QPainter painter(&Target);
  // DrawBMP is already at display size; drawImage stretches it again to Target's rectangle.
  const QImage picture = FTSVideo->DrawBMP();
  if (!picture.isNull()) {
    painter.drawImage(Target.rect(), picture);
    return;
  }
  // No picture yet: a black screen naming what it will play.
  painter.fillRect(Target.rect(), Qt::black);
  QString name = FTSVideo->VideoPath().trimmed();
  // A file (type 0) shows only its file name; a network address is shown whole.
  if (FTSVideo->MediaType() == 0) name = QFileInfo(name).fileName();
  if (name.isEmpty()) name = QStringLiteral("(没有视频)");
  painter.setPen(Qt::white);
  QFont font = painter.font();
  font.setPixelSize(12);
  painter.setFont(font);
  // The 4-pixel margin and wrap-anywhere let a long name break inside the black area.
  painter.drawText(Target.rect().adjusted(4, 4, -4, -4), Qt::AlignCenter | Qt::TextWrapAnywhere,
                   QStringLiteral("影片\n") + name);
}
