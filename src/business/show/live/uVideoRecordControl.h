#pragma once

#include <QImage>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "business/show/live/uMediaProfile.h"
#include "business/show/live/uSoundPinItem.h"
#include "common/components/threads/uCriticalSection.h"
#include "platform/av/uAvResult.h"
#include "platform/av/uRtmpPublisher.h"
#include "platform/net/uLiveHttpServer.h"

class TSystemParameter;
class TLockedBitmap;
class TShowClock;
class TAsfRecorder;
class TPulseAudioCapture;

// The recorder of one recording pipeline: it takes the composed frames of
// the render engine and the sound of the default input, and writes them
// into the recording's ASF file; with a publishing port it serves the same
// stream live. It also keeps the list of sound inputs and the list of
// viewers.
//
// The show's clock belongs to the pipeline: Play starts it once the
// recording can take frames, Stop stops it; the sampler reads it on its
// own, and the recorder reads it to stamp sound.
//
// Play and Stop run on the main thread, InputBMP, VideoDCToFilter and
// SetVideoTime on the output thread. RTLCS_DC guards the recording state
// and the hand-over of a frame; nothing here waits for the encoder or for
// a viewer.
class TVideoRecordControl {
 public:
  // Presentation times run this far behind the recording clock.
  static constexpr std::int64_t kPresentationDelay = 4900000;
  TVideoRecordControl(TSystemParameter& parameters, TShowClock& clock,
                      TMediaProfile* mediaProfile = nullptr);
  ~TVideoRecordControl();
  TVideoRecordControl(const TVideoRecordControl&) = delete;
  TVideoRecordControl& operator=(const TVideoRecordControl&) = delete;

  // The publishing port (0: record only). Set before Play.
  void SetPort(int port) { FPort = port; }
  int GetPort() const { return FPort; }
  // Without sound the recording gets a silent audio stream.
  void SetSoundEnabled(bool enabled) { FSoundEnabled = enabled; }
  bool SoundEnabled() const { return FSoundEnabled; }
  // The last Play failed because the sound could not be captured.
  bool SoundUnavailable() const { return FSoundUnavailable; }
  // The frame surface VideoDCToFilter copies (the settings' VideoDC unless set).
  void SetVideoDC(TLockedBitmap* surface) { FVideoDC = surface; }
  // For tests: the live server's bounds (MaxUsers always comes from the
  // settings).
  void SetLiveOptions(const TLiveHttpServer::TOptions& options) { FLiveOptions = options; }
  // The streaming server the show is also pushed to (empty: none). Set
  // before Play.
  void SetPushUrl(const QString& url) { FPushUrl = url; }
  // How the push goes; Idle without one.
  TRtmpPublisher::TStatus PushStatus() const;

  // Prepares a recording: output file, video size and profile. False with
  // LastError set when it cannot be made.
  bool Init();
  // Starts recording; fails, with a message for the user and nothing
  // running, when the file, the encoders, the sound input or the port
  // cannot be had.
  TAvResult Play();
  // Ends the recording: every queued frame is encoded, the file finished,
  // viewers get the end of the stream. Bounded in time.
  void Stop();
  bool IsSafeStopped() const { return true; }
  bool IsPlaying() const;

  // The output thread has drawn a frame onto the frame surface: pass it on.
  void VideoDCToFilter(std::int64_t FrameStartTime, std::int64_t FrameEndTime);
  // Passes a frame the caller holds (the same as VideoDCToFilter without
  // the frame surface).
  void InputBMP(const QImage& frame, std::int64_t FrameStartTime, std::int64_t FrameEndTime);
  // At the stop, for composed frames still waiting: the recorder takes them
  // however far behind its encoder is.
  void HandOverFrame(const QImage& frame, std::int64_t FrameStartTime);
  // The show has stopped: sound captured from now on is not recorded (the
  // file is finished later, once the composed frames are encoded).
  void EndSound();
  // While the output is paused only the time moves on.
  void SetVideoTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime);
  // Time since the recording began, in 100 ns (the show's clock); -1 when
  // not recording.
  std::int64_t GetFrameTime() const;

  // The inputs are the sound server's sources; the one that is on is the
  // default source, which the recording and the spectrum listen to.
  const std::vector<TSoundPinItem>& GetSoundPinList();
  void SetSoundPinList(const std::vector<TSoundPinItem>& list);
  // The volume (0 to 100) of input index, -1 when there is none; setting
  // it clamps.
  int GetSoundPinVolume(std::size_t index);
  void SetSoundPinVolume(std::size_t index, int volumePercent);
  bool GetEnableMute();
  bool GetEnableMultiSelect();
  QString GetCurrentRecordSoundState();
  // The recording ended by itself (the disk is full, the file cannot be
  // written): the show has to stop. Called on the recorder's thread; must
  // not block.
  std::function<void(const QString& Why)> OnRecordingEnded;
  // Told the new recording-source text whenever the inputs are read.
  std::function<void(const QString&)> OnRecordSoundStateChanged;

  int GetConnectedClients() const;
  // Clears list and fills it with the viewers' IPv4 addresses.
  void GetConnectedClientsIPList(QStringList* list) const;

  QString LastError() const { return FLastError; }
  // The last recording ended early because the disk was full (its file,
  // as far as it got, is saved).
  bool EndedByFullDisk() const;
  QString VideoFileName() const { return FVideoFileName; }
  // The port viewers connect to while publishing, else 0.
  int LivePort() const;
  std::int32_t FrameIndex() const;
  std::int64_t FramesWritten() const;
  std::int64_t FramesSkipped() const;
  const TAsfWriterProfile& Profile() const { return FProfile; }

 private:
  void SetTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime, const QImage* frame);
  void GetSoundPinData();
  TAvResult Failed(const QString& message);
  void OnSound(const std::int16_t* samples, int frames, std::int64_t steadyTime);
  // The frame to the streaming server too (with silence when there is no
  // microphone).
  void pushFrame(const QImage& frame, std::int64_t time);

  static constexpr int kPushFrameRate = 20;
  static constexpr int kPushMinVideoBitRate = 400000;

  TSystemParameter& FParameters;
  std::unique_ptr<TMediaProfile> FOwnProfile;
  TMediaProfile* FMediaProfile;
  TLockedBitmap* FVideoDC;
  TShowClock& FClock;
  int FPort = 0;
  bool FSoundEnabled = true;
  bool FSoundUnavailable = false;
  TLiveHttpServer::TOptions FLiveOptions;
  TAsfWriterProfile FProfile;
  QString FVideoFileName;
  QString FLastError;

  std::unique_ptr<TLiveHttpServer> FServer;
  QString FPushUrl;
  std::unique_ptr<TRtmpPublisher> FPush;
  std::unique_ptr<TAsfRecorder> FRecorder;
  std::unique_ptr<TPulseAudioCapture> FCapture;

  mutable TCriticalSection_ RTLCS_DC;
  bool BIFStartCountTime = false;
  std::int32_t iFrameIndex = 0;

  bool FSoundProbed = false;
  QString FSourceName;                // the default source
  std::vector<QString> FSourceNames;  // beside SoundPinList, for switching
  std::vector<int> FVolumes;          // beside SoundPinList
  std::vector<TSoundPinItem> SoundPinList;
  bool EnableMute = false;
  bool EnableMultiSelect = false;
  QString CurrentRecordSoundState;
};
