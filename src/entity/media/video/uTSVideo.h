#pragma once

#include <QImage>
#include <QObject>
#include <QSet>
#include <QSize>
#include <QString>
#include <QTimer>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

#include "platform/av/uAvPlayerRetirement.h"
#include "platform/av/uFrameCanvasPool.h"

class TTSVideo_Player;
class TVideoFilesList;

// Plays a video media's list: the player of the current entry, the steps
// along the list, and the picture the media shows, scaled to its content.
//
// The picture is all the render engine ever reads (DrawBMP, under its own
// lock): the player thread replaces it as pictures come, and while nothing
// comes (paused, stopped, a file that failed, a stream still opening) the
// last one simply stays. Nothing here waits on a player: a stopped player
// ends on the retirement's thread, and its end reaches the list as a queued
// call on the GUI thread, where every other call runs.
//
// An entry is a video file (its first picture shows before it plays), a
// picture file (a still, standing StillMs in a list of several), or a
// network address (opened on the player thread, retried every NetRetryMs
// while playing). An entry that ends or fails at once is not opened again
// sooner than MinOpenIntervalMs after the last open.
class TTSVideo : public QObject {
  Q_OBJECT
 public:
  static constexpr int MinOpenIntervalMs = 1000;
  static constexpr int NetRetryMs = 5000;
  static constexpr int StillMs = 5000;
  static constexpr int FirstPictureTimeoutMs = 3000;
  static constexpr int DefaultSoundLevel = 2500;
  // The text the user gets for a file FFmpeg cannot play.
  static QString UnsupportedFormatText();

  explicit TTSVideo(TVideoFilesList* aVideoFilesList);
  ~TTSVideo() override;

  // GUI thread: a new entry became the current one (its path or address).
  std::function<void(const QString& VideoFile)> OnVideofileChanged;
  // GUI thread, coalesced: the picture changed (the design face repaints).
  std::function<void()> OnPictureChanged;
  // GUI thread: playing started or ended, or what the entry offers (seeking,
  // sound) became known.
  std::function<void()> OnPlayStateChanged;

  TVideoFilesList* const VideoFilesList;
  bool IsRepeat = true;

  // The content's size, which pictures are scaled to (GUI thread).
  void SetDisplaySize(QSize Size);
  // Makes the player of the list's current entry; outside playing it shows
  // the entry's first picture.
  void Init();
  void Play();
  void Pause();
  void Stop();
  // Back to the first entry, showing its first picture.
  void Reset();
  // Plays the following entry (the first after the last), the preceding one
  // (the last before the first), or the current one from its start.
  void Next();
  void Previous();
  void PlayCurrent();
  // No more playing: the player is ended and nothing starts again.
  void SafeStop();
  // Any thread: the player threads have ended after SafeStop.
  bool IsSafeStopped() const;

  // 0 to 10000 (clamped).
  void SetSoundLevel(int Level);
  int SoundLevel() const { return FSoundLevel; }

  // The current entry of the list is not the one this plays.
  bool IsVideoPathChanged() const;
  bool IsPlaying() const { return FState == TState::Playing; }
  bool IsPaused() const { return FState == TState::Paused; }
  // The playback now running has shown a picture.
  bool IfStartPlaying() const { return FHasPicture.load(); }
  bool IfHaveTrackBar() const;
  bool IfHaveSoundTrackBar() const;
  std::int64_t PositionMs() const;
  std::int64_t DurationMs() const;
  void Seek(std::int64_t PositionMs);

  // The picture at the content's size (null: none). Any thread.
  QImage DrawBMP() const;
  QString VideoPath() const { return FVideoPath; }
  int MediaType() const { return FMediaType; }
  // How often entries were opened (diagnostics and tests).
  int OpenCount() const { return FOpenCount; }
  // What the user was last told (empty: nothing).
  QString LastReport() const { return FLastReport; }

 private:
  enum class TState { Stopped, Playing, Paused };
  enum class TEntry { None, Playable, Still, Failed };

  void CreatePlayer(const QString& Path, int MediaType);
  void CreateFilePlayer(const QString& Path);
  void CreateNetPlayer(const QString& Address);
  // Starts the current entry; Automatic (after an end or a failure) waits
  // for the open rate limit.
  void StartEntry(bool Automatic);
  void OpenNow();
  void OnPlayerEnd(unsigned Generation, const QString& Error);
  void PlaybackComplete();
  void Step(void (TVideoFilesList::*Move)());
  void After(int Ms, std::function<void()> Action);
  void CancelTimers();
  void SetState(TState State);
  void Tell(const QString& Text);

  // Any thread.
  void Deliver(unsigned Generation, const QImage& Picture);
  void SetPicture(const QImage& Native);
  QImage ScaleToDisplay(const QImage& Native, QSize Size);
  void NotifyPicture();

  TState FState = TState::Stopped;
  TEntry FEntry = TEntry::None;
  QString FVideoPath;
  int FMediaType = 0;
  int FSoundLevel = DefaultSoundLevel;
  std::unique_ptr<TTSVideo_Player> FPlayer;
  // Pictures and ends of players replaced since are let go.
  std::atomic<unsigned> FGeneration{0};
  std::atomic<bool> FHasPicture{false};
  std::atomic<bool> FPictureNoticePending{false};
  QTimer FTimer;
  std::function<void()> FTimerAction;
  std::chrono::steady_clock::time_point FLastOpen;
  bool FEverOpened = false;
  int FOpenCount = 0;
  // Entries in a row that could not play: a whole list of them stops it.
  int FFailuresInRow = 0;
  QSet<QString> FTold;
  QString FLastReport;
  bool FSafeStopping = false;
  std::atomic<bool> FSafeStopped{false};

  mutable std::mutex FPictureLock;
  QSize FDisplaySize;  // under FPictureLock
  QImage FNative;      // under FPictureLock: the picture as decoded
  QImage FDrawBMP;     // under FPictureLock: scaled to FDisplaySize
  TFrameCanvasPool FPool{8};
  // Last: destroyed first, it waits for the retired players, whose
  // callbacks reach the members above.
  TAvPlayerRetirement FRetirement;
};
