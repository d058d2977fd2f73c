/*
 * Runs one recording. Init derives the output file and the ASF profile from the settings. Play
 * starts, in this order, the optional live HTTP server, the PulseAudio capture, the ASF recorder,
 * the optional RTMP push and finally the show clock; Stop takes them down. Frames arrive through
 * VideoDCToFilter, InputBMP, HandOverFrame or SetVideoTime, and sound arrives through OnSound.
 * Each of these checks BIFStartCountTime under RTLCS_DC and adds kPresentationDelay to its stamp
 * before passing data to the recorder and the push. The sound-input methods keep SoundPinList,
 * FSourceNames and FVolumes parallel by rereading the sources after every change.
 */
#include "business/show/live/uVideoRecordControl.h"

#include <QDir>
#include <algorithm>
#include <mutex>

#include "business/show/uShowClock.h"
#include "common/components/drawing/uLockedBitmap.h"
#include "common/params/uSystemParameter.h"
#include "platform/audio/uPulseAudioCapture.h"
#include "platform/audio/uPulseAudioSource.h"
#include "platform/av/uAsfRecorder.h"
#include "platform/av/uUnfinishedRecordings.h"

// A caller-supplied profile is used but not owned; otherwise one is owned. FOwnProfile is declared
// before FMediaProfile, so its get() is valid here. A recorder exists from the start, so the frame
// counters answer before the first Play.
TVideoRecordControl::TVideoRecordControl(TSystemParameter& parameters, TShowClock& clock,
                                         TMediaProfile* mediaProfile)
    : FParameters(parameters),
      FOwnProfile(mediaProfile ? nullptr : std::make_unique<TMediaProfile>()),
      FMediaProfile(mediaProfile ? mediaProfile : FOwnProfile.get()),
      FVideoDC(&parameters.VideoDC),
      FClock(clock),
      FRecorder(std::make_unique<TAsfRecorder>()) {}

TVideoRecordControl::~TVideoRecordControl() {
  // Stop returns at once when nothing is recording, so destroying an idle object does nothing
  // else.
  Stop();
}

TAvResult TVideoRecordControl::Failed(const QString& message) {
  FLastError = message;
  return TAvResult::Failure(message);
}

// An empty or blank file name falls back to DefaultVideoFile, and that fallback is written back
// into the settings.
bool TVideoRecordControl::Init() {
  FLastError.clear();
  QString file = FParameters.VideoFile.trimmed();
  if (file.isEmpty()) {
    FParameters.VideoFile = FParameters.DefaultVideoFile;
    file = FParameters.DefaultVideoFile.trimmed();
  }
  if (file.isEmpty()) {
    FLastError = QStringLiteral("没有指定录制视频的文件!");
    return false;
  }
  FVideoFileName = file;
  // Rounds down to a multiple of 4: for example, 642 becomes 640. Sizes under 16 still fail in
  // Execute.
  FMediaProfile->lWidth = FParameters.RealVideoWidth / 4 * 4;
  FMediaProfile->lHeight = FParameters.RealVideoHeight / 4 * 4;
  FMediaProfile->biBitCount = 24;
  FMediaProfile->AvgTimePerFrame = 500000;
  TAsfWriterProfile profile;
  QString error;
  if (!FMediaProfile->Execute(FParameters, profile, error)) {
    FLastError = error;
    return false;
  }
  profile.FileName = file;
  // Listed while it is written, so that the next start finds it if the
  // program never gets to finish it.
  profile.UnfinishedListFolder = TUnfinishedRecordings::DefaultFolder();
  FProfile = profile;
  return true;
}

bool TVideoRecordControl::IsPlaying() const {
  std::lock_guard lock(RTLCS_DC);
  return BIFStartCountTime;
}

TAvResult TVideoRecordControl::Play() {
  if (IsPlaying()) return Failed(QStringLiteral("正在录制视频!"));
  FSoundUnavailable = false;
  // Init has already set FLastError, so Failed is not needed here.
  if (!Init()) return TAvResult::Failure(FLastError);
  // A refused push URL fails before anything has been started.
  if (!FPushUrl.isEmpty())
    if (const QString why = TRtmpPublisher::UrlRefusal(FPushUrl); !why.isEmpty()) return Failed(why);

  FServer.reset();
  // A server runs only when there is both a port and a positive MaxUsers. The settings' MaxUsers
  // replaces the one in FLiveOptions.
  if (FPort > 0 && FParameters.MaxUsers > 0) {
    TLiveHttpServer::TOptions options = FLiveOptions;
    options.MaxUsers = FParameters.MaxUsers;
    FServer = std::make_unique<TLiveHttpServer>();
    if (TAvResult r = FServer->Start(FPort, options); !r) {
      FServer.reset();
      return Failed(
          QStringLiteral("直播端口 %1 已被占用，不能发布直播! (%2)").arg(FPort).arg(r.Message()));
    }
  }
  if (FSoundEnabled) {
    FCapture = std::make_unique<TPulseAudioCapture>();
    // The callback turns the capture's time point into steady ticks, which OnSound measures
    // against the show clock.
    auto onBlock = [this](const std::int16_t* samples, int frames,
                          TPulseAudioCapture::TClock::time_point first) {
      OnSound(samples, frames, TShowClock::SteadyTicks(first));
    };
    // Captures at the recorded sample rate and channel count, so the samples need no conversion.
    // On failure the server already started is taken down and FSoundUnavailable tells the caller
    // why.
    if (TAvResult r = FCapture->Start(FProfile.SampleRate, FProfile.Channels, onBlock); !r) {
      FCapture.reset();
      if (FServer) FServer->Stop();
      FServer.reset();
      FSoundUnavailable = true;
      return Failed(QStringLiteral("无法录制声音: %1").arg(r.Message()));
    }
  }
  // Each Play makes a new recorder, so FramesWritten, FramesSkipped and EndedByFullDisk describe
  // the latest recording.
  FRecorder = std::make_unique<TAsfRecorder>();
  TAsfRecorder::TOptions options;
  // The start time equals the delay added to every stamp, so the file's timeline begins at the
  // first clock tick.
  options.StartTime = kPresentationDelay;
  options.SilenceOnly = !FSoundEnabled;
  options.OnEnded = [this](const QString& why) {
    if (OnRecordingEnded) OnRecordingEnded(why);
  };
  // The server is handed to the recorder, which feeds the viewers. On failure the capture and
  // server are taken down in reverse order of starting.
  if (TAvResult r = FRecorder->Start(FProfile, FServer.get(), options); !r) {
    if (FCapture) FCapture->Stop();
    FCapture.reset();
    if (FServer) FServer->Stop();
    FServer.reset();
    return Failed(QStringLiteral("无法开始录制视频: %1").arg(r.Message()));
  }
  FPush.reset();
  if (!FPushUrl.isEmpty()) {
    // The stream is encoded again for the server, on its own thread: a slow
    // or lost server never holds the recording back.
    TRtmpPublisher::TOptions push;
    push.Format.Width = FProfile.Width;
    push.Format.Height = FProfile.Height;
    push.Format.FrameRate = kPushFrameRate;
    push.Format.VideoBitRate = std::max(FProfile.VideoBitRate, kPushMinVideoBitRate);
    push.Format.SampleRate = FProfile.SampleRate;
    push.Format.Channels = FProfile.Channels;
    FPush = std::make_unique<TRtmpPublisher>();
    // The result of Start is not used here; the push's state is read later through PushStatus.
    FPush->Start(FPushUrl, push);
  }
  // The clock starts and the flag is set last, under the lock. Sound blocks that arrive earlier
  // are dropped by OnSound's flag check.
  std::lock_guard lock(RTLCS_DC);
  FClock.Start();
  iFrameIndex = 0;
  BIFStartCountTime = true;
  return TAvResult::Success();
}

TRtmpPublisher::TStatus TVideoRecordControl::PushStatus() const {
  return FPush ? FPush->Status() : TRtmpPublisher::TStatus{};
}

void TVideoRecordControl::pushFrame(const QImage& frame, std::int64_t time) {
  if (!FPush) return;
  FPush->PushVideoFrame(frame, time);
  if (FSoundEnabled) return;
  // Without a microphone the stream still carries sound: silence for the
  // frame's time, so that players that wait for sound start.
  const std::vector<std::int16_t> silence(
      std::size_t(FProfile.SampleRate / kPushFrameRate) * std::size_t(FProfile.Channels), 0);
  FPush->PushAudio(silence.data(), FProfile.SampleRate / kPushFrameRate, time);
}

void TVideoRecordControl::Stop() {
  // The recording ends now; sound still on its way from the capture that
  // was taken before this moment is kept.
  EndSound();
  {
    std::lock_guard lock(RTLCS_DC);
    if (!BIFStartCountTime) return;
    BIFStartCountTime = false;
    FClock.Stop();
  }
  // The rest runs outside the lock, after the flag is cleared, so the capture's late blocks are
  // dropped.
  if (FCapture) FCapture->Stop();
  const TAvResult result = FRecorder->Stop();
  // FileSaved chooses between the two full-disk messages; any other failed stop reports an
  // incompletely saved file.
  if (FRecorder->EndedByFullDisk())
    FLastError = FRecorder->FileSaved()
                     ? QStringLiteral("磁盘已满, 录制已停止。已录制的部分保存在 %1")
                           .arg(QDir::toNativeSeparators(FVideoFileName))
                     : QStringLiteral("磁盘已满, 录制已停止: %1").arg(result.Message());
  else if (!result)
    FLastError = QStringLiteral("视频文件没有完整保存: %1").arg(result.Message());
  // The server and the push stop only after the recorder has finished. They are not reset, so
  // LivePort and PushStatus still answer after Stop.
  if (FServer) FServer->Stop();
  if (FPush) FPush->Stop();
  FCapture.reset();
}

void TVideoRecordControl::OnSound(const std::int16_t* samples, int frames,
                                  std::int64_t steadyTime) {
  std::lock_guard lock(RTLCS_DC);
  if (!BIFStartCountTime) return;
  // Frames times channels gives samples: 480 stereo frames are 960 samples. The vector copies the
  // block out of the capture's buffer.
  const std::size_t count = static_cast<std::size_t>(frames) * FProfile.Channels;
  const std::int64_t time = FClock.Since(steadyTime) + kPresentationDelay;
  FRecorder->PushAudio(std::vector<std::int16_t>(samples, samples + count), time);
  if (FPush) FPush->PushAudio(samples, frames, time);
}

std::int64_t TVideoRecordControl::GetFrameTime() const {
  return FClock.Now();
}

void TVideoRecordControl::SetTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime,
                                  const QImage* frame) {
  std::lock_guard lock(RTLCS_DC);
  if (!BIFStartCountTime) return;
  // Counted even without an image, so SetVideoTime advances FrameIndex while the output is paused.
  ++iFrameIndex;
  if (!frame) return;
  FRecorder->PushVideoFrame(*frame, FrameStartTime + kPresentationDelay);
  pushFrame(*frame, FrameStartTime + kPresentationDelay);
}

void TVideoRecordControl::VideoDCToFilter(std::int64_t FrameStartTime, std::int64_t FrameEndTime) {
  if (!IsPlaying() || !FVideoDC) return;
  QImage frame;
  {
    // The image is copied inside the Lock() scope, and SetTime is called only after that scope
    // ends. An empty surface is skipped and not counted.
    auto surface = FVideoDC->Lock();
    if (FVideoDC->Image.isNull()) return;
    frame = FVideoDC->Image.copy();
  }
  SetTime(FrameStartTime, FrameEndTime, &frame);
}

void TVideoRecordControl::InputBMP(const QImage& frame, std::int64_t FrameStartTime,
                                   std::int64_t FrameEndTime) {
  if (frame.isNull()) return;
  SetTime(FrameStartTime, FrameEndTime, &frame);
}

void TVideoRecordControl::HandOverFrame(const QImage& frame, std::int64_t FrameStartTime) {
  if (frame.isNull()) return;
  std::lock_guard lock(RTLCS_DC);
  if (!BIFStartCountTime) return;
  ++iFrameIndex;
  // Same as SetTime, except that the recorder's hand-over path takes the frame.
  FRecorder->HandOverVideoFrame(frame, FrameStartTime + kPresentationDelay);
  pushFrame(frame, FrameStartTime + kPresentationDelay);
}

void TVideoRecordControl::EndSound() {
  std::lock_guard lock(RTLCS_DC);
  if (!BIFStartCountTime) return;
  // Stamped on the same timeline as OnSound: clock time plus the delay.
  FRecorder->EndSound(FClock.Now() + kPresentationDelay);
}

void TVideoRecordControl::SetVideoTime(std::int64_t FrameStartTime, std::int64_t FrameEndTime) {
  SetTime(FrameStartTime, FrameEndTime, nullptr);
}

std::int32_t TVideoRecordControl::FrameIndex() const {
  // The output thread increments this under the same lock.
  std::lock_guard lock(RTLCS_DC);
  return iFrameIndex;
}

std::int64_t TVideoRecordControl::FramesWritten() const {
  // These ask the current recorder, which is the constructor's until the first Play.
  return FRecorder->FramesWritten();
}

std::int64_t TVideoRecordControl::FramesSkipped() const {
  return FRecorder->FramesSkipped();
}

bool TVideoRecordControl::EndedByFullDisk() const {
  return FRecorder->EndedByFullDisk();
}

int TVideoRecordControl::LivePort() const {
  return FServer ? FServer->Port() : 0;
}

int TVideoRecordControl::GetConnectedClients() const {
  return FServer ? FServer->GetClientCount() : 0;
}

void TVideoRecordControl::GetConnectedClientsIPList(QStringList* list) const {
  if (!list) return;
  list->clear();
  // The list is cleared even when no server runs, so it ends up empty.
  if (FServer) *list = FServer->GetClientAddresses();
}

void TVideoRecordControl::GetSoundPinData() {
  FSoundProbed = true;
  SoundPinList.clear();
  FSourceNames.clear();
  FVolumes.clear();
  EnableMute = EnableMultiSelect = false;
  // The inputs are the sound server's sources (microphones, line inputs,
  // what an output plays); the recording takes the default one, so one at
  // a time, and it can always be muted.
  std::vector<TPulseAudioSource::TState> sources;
  QString current;
  if (TPulseAudioSource::List(sources, current)) {
    // A pin is on only when it is the default source and not muted, so at most one is on.
    // EnableMultiSelect stays false. If listing fails, all three lists stay empty.
    EnableMute = !sources.empty();
    for (const auto& source : sources) {
      SoundPinList.push_back({source.Description.left(TSoundPinItem::kMaxPinNameLength),
                              source.Name == current && !source.Muted});
      FSourceNames.push_back(source.Name);
      FVolumes.push_back(source.VolumePercent);
    }
  }
  FSourceName = current;
  QStringList on;
  for (const auto& item : SoundPinList)
    if (item.Enable) on << item.PinName;
  // Enabled names are joined with '+'; with none enabled, the no-recording text is used. The
  // callback fires on every read, including the rereads done by the setters.
  CurrentRecordSoundState = on.isEmpty() ? QStringLiteral("禁止录音") : on.join('+');
  if (OnRecordSoundStateChanged) OnRecordSoundStateChanged(CurrentRecordSoundState);
}

const std::vector<TSoundPinItem>& TVideoRecordControl::GetSoundPinList() {
  GetSoundPinData();
  return SoundPinList;
}

void TVideoRecordControl::SetSoundPinList(const std::vector<TSoundPinItem>& list) {
  if (!FSoundProbed) GetSoundPinData();
  // A list whose size differs from the last read is ignored, for example after sources appear or
  // vanish.
  if (list.empty() || list.size() != SoundPinList.size()) return;
  std::size_t chosen = list.size();
  for (std::size_t i = 0; i < list.size(); ++i)
    if (list[i].Enable) {
      chosen = i;
      break;
    }
  // The first enabled entry wins. With none enabled, the current default source is muted instead.
  if (chosen == list.size()) {
    // No input: the recording source is muted.
    if (!FSourceName.isEmpty()) TPulseAudioSource::SetMute(FSourceName, true);
  } else {
    const QString& name = FSourceNames[chosen];
    // The default is switched only when the chosen source is another one, and the chosen source is
    // then always unmuted.
    if (name != FSourceName) TPulseAudioSource::SetDefault(name);
    TPulseAudioSource::SetMute(name, false);
  }
  // What the server really took is what the list shows from now on.
  GetSoundPinData();
}

int TVideoRecordControl::GetSoundPinVolume(std::size_t index) {
  if (!FSoundProbed) GetSoundPinData();
  // Returns -1 for an index past the last read.
  return index < FVolumes.size() ? FVolumes[index] : -1;
}

void TVideoRecordControl::SetSoundPinVolume(std::size_t index, int volumePercent) {
  if (!FSoundProbed) GetSoundPinData();
  // An out-of-range index is ignored. The new volume is seen through the reread.
  if (index >= FSourceNames.size()) return;
  TPulseAudioSource::SetVolume(FSourceNames[index], volumePercent);
  GetSoundPinData();
}

bool TVideoRecordControl::GetEnableMute() {
  // The getters read the sources on first use only. After that they return what the last read or
  // setter left.
  if (!FSoundProbed) GetSoundPinData();
  return EnableMute;
}

bool TVideoRecordControl::GetEnableMultiSelect() {
  if (!FSoundProbed) GetSoundPinData();
  return EnableMultiSelect;
}

QString TVideoRecordControl::GetCurrentRecordSoundState() {
  if (!FSoundProbed) GetSoundPinData();
  return CurrentRecordSoundState;
}
