#pragma once

#include <QObject>
#include <QString>
#include <cstdint>
#include <memory>

#include "entity/designed/uIPaintedContent.h"
#include "entity/designed/uMediaFrame.h"

class TMediaObject_Video;
class TTSVideo;
class TVideoFilesList;

// The video media on the page: its list played by a TTSVideo, the picture
// painted on the design panel (the first picture before it plays, the file
// name while there is none) and sampled into every frame at the media's
// content rectangle. Sampling only copies the picture TTSVideo keeps, so a
// paused, stopped or failed player never holds up a frame.
//
// A QObject, so that its action panel can hold it by a QPointer.
class TDesignedMedia_Video : public QObject, public TMediaFrame, public IPaintedContent {
  Q_OBJECT
 public:
  explicit TDesignedMedia_Video(TMediaObject_Video* aMediaObject);
  ~TDesignedMedia_Video() override;

  TMediaObject_Video* const Model;
  TVideoFilesList* const VideoFilesList;
  TTSVideo& TSVideo() const { return *FTSVideo; }

  // During a show, only when the page may play and IsAutoPlay is set;
  // otherwise always.
  std::int32_t Play() override;
  // Plays whatever the show does (the action panel's "播放").
  std::int32_t Play_Direct();
  std::int32_t Pause() override;
  std::int32_t Stop() override;
  std::int32_t Reset() override;
  void Next();
  void Previous();
  void PlayCurrent();
  void SetSoundLevel(int Level);
  int SoundLevel() const;
  bool IfHaveTrackBar() const;
  bool IfHaveSoundTrackBar() const;
  // Tells the action panel whether seeking and the volume apply now.
  void ShowTrackBar();

  void RefreshMedia() override;
  void UpdatePosition() override;
  void SafeStop() override;
  bool IsSafeStopped() override;
  void CreateMediaActPanel(const TMediaActPanelRegistry& Registry, QWidget* pnlMediaAct) override;

  // IPaintedContent
  void PaintContent(QImage& Target) override;
  int RepaintInterval() const override { return 0; }

  // Whether a show runs and lets this page's media play.
  bool CanPlayPageMedia() const;

 protected:
  void SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState& State) override;
  void OnFaceResized() override;

 private:
  // Hands the list and settings to the player; a new current entry gets
  // its player (and plays when the show lets it).
  void ShowVideo();
  void UpdateDisplaySize();
  // Calls an action-panel operation by name when there is a panel.
  void TellPanel(const char* Operation, QGenericArgument A0 = QGenericArgument(),
                 QGenericArgument A1 = QGenericArgument(),
                 QGenericArgument A2 = QGenericArgument());
  void OnVideofileChanged(const QString& VideoFile);

  std::unique_ptr<TTSVideo> FTSVideo;
};
