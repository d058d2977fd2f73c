#include "platform/av/uAsfRecorder.h"

#include <algorithm>

namespace {

constexpr std::int64_t kTicksPerSecond = 10000000;
constexpr std::int64_t kSoundTolerance = 2000000;  // 200 ms
constexpr std::int64_t kSoundStall = 10000000;     // 1 s of video without sound
constexpr std::int64_t kSoundStallFill = 5000000;  // fill up to 0.5 s behind the video
constexpr std::size_t kMaxQueuedSounds = 4000;

}  // namespace

TAsfRecorder::TAsfRecorder() = default;

TAsfRecorder::~TAsfRecorder() {
  Stop();
}

TAvResult TAsfRecorder::Start(const TAsfWriterProfile& profile, IAsfStreamSink* sink,
                              const TOptions& options) {
  if (FWorker.joinable()) return TAvResult::Failure(QStringLiteral("录制已经在进行"));
  FProfile = profile;
  FOptions = options;
  FProfile.StartTime = options.StartTime;
  FWriter = std::make_unique<TAsfWriter>(sink);
  if (TAvResult r = FWriter->Open(FProfile); !r) {
    FWriter.reset();
    return r;
  }
  {
    std::lock_guard lock(FMutex);
    FFrames.clear();
    FSounds.clear();
    FStopping = FAbandon = FEnded = FDiskFull = FFileSaved = false;
    FFileName = FWriter->RecordingFileName();
    FProgress = 0;
    FSoundEnd = std::numeric_limits<std::int64_t>::max();
    FError = TAvResult::Success();
  }
  FLagWindowFrames = FLagWindowMin = FPendingFrames = 0;
  FAnchor = std::numeric_limits<std::int64_t>::max();
  FPendingSound.clear();
  FFramesWritten = FFramesSkipped = 0;
  FWorker = std::thread([this] { Run(); });
  std::lock_guard lock(FMutex);
  FRunning = true;
  return TAvResult::Success();
}

bool TAsfRecorder::IsRunning() const {
  std::lock_guard lock(FMutex);
  return FRunning;
}

bool TAsfRecorder::QueueFrame(const QImage& frame, std::int64_t startTime, bool bounded) {
  {
    std::lock_guard lock(FMutex);
    if (FEnded) return false;
    if (!FRunning || FStopping || (bounded && FFrames.size() >= FOptions.MaxQueuedFrames)) {
      ++FFramesSkipped;
      return false;
    }
    FFrames.push_back({frame, startTime});
  }
  FWork.notify_all();
  return true;
}

bool TAsfRecorder::PushVideoFrame(const QImage& frame, std::int64_t startTime) {
  return QueueFrame(frame, startTime, true);
}

bool TAsfRecorder::HandOverVideoFrame(const QImage& frame, std::int64_t startTime) {
  return QueueFrame(frame, startTime, false);
}

void TAsfRecorder::PushAudio(std::vector<std::int16_t> samples, std::int64_t time) {
  {
    std::lock_guard lock(FMutex);
    if (!FRunning || FStopping || FEnded || FOptions.SilenceOnly || time >= FSoundEnd) return;
    if (FSounds.size() >= kMaxQueuedSounds) FSounds.pop_front();
    FSounds.push_back({std::move(samples), time});
  }
  FWork.notify_all();
}

void TAsfRecorder::EndSound(std::int64_t time) {
  std::lock_guard lock(FMutex);
  FSoundEnd = std::min(FSoundEnd, time);
}

TAvResult TAsfRecorder::Stop() {
  if (!FWorker.joinable()) return TAvResult::Failure(QStringLiteral("没有正在进行的录制"));
  {
    std::unique_lock lock(FMutex);
    FStopping = true;
    FWork.notify_all();
    // A long queue may take a while; only an encoder that stopped moving
    // makes the stop give up on the rest.
    while (!FEnded && (!FFrames.empty() || !FSounds.empty())) {
      const std::int64_t progress = FProgress;
      if (!FWork.wait_for(lock, FOptions.StopTimeout, [&] {
            return FEnded || (FFrames.empty() && FSounds.empty()) || FProgress != progress;
          })) {
        FAbandon = true;
        break;
      }
    }
  }
  FWork.notify_all();
  FWorker.join();
  FWriter.reset();
  std::lock_guard relock(FMutex);
  FRunning = false;
  FFileName.clear();
  return FError;
}

bool TAsfRecorder::EndedByFullDisk() const {
  std::lock_guard lock(FMutex);
  return FDiskFull;
}

bool TAsfRecorder::FileSaved() const {
  std::lock_guard lock(FMutex);
  return FFileSaved;
}

QString TAsfRecorder::RecordingFileName() const {
  std::lock_guard lock(FMutex);
  return FFileName;
}

void TAsfRecorder::Note(const TAvResult& result) {
  if (result) return;
  std::lock_guard lock(FMutex);
  if (FError) FError = result;
}

int TAsfRecorder::FramesFor(std::int64_t duration) const {
  if (duration <= 0) return 0;
  return static_cast<int>(duration * FProfile.SampleRate / kTicksPerSecond);
}

void TAsfRecorder::FillSilenceTo(std::int64_t time) {
  const std::int64_t end = FWriter->AudioEndTime();
  const std::int64_t from = end < 0 ? FOptions.StartTime : end;
  const int frames = FramesFor(time - from);
  if (frames > 0) Note(FWriter->WriteSilence(frames, from));
}

void TAsfRecorder::WriteSound(TSound& sound, std::int64_t soundEnd) {
  const int channels = std::max(1, FProfile.Channels);
  int frames = static_cast<int>(sound.Samples.size()) / channels;
  const std::int16_t* data = sound.Samples.data();
  const std::int64_t time = sound.Time;
  if (time >= soundEnd) return;
  const std::int64_t length = std::int64_t(frames) * kTicksPerSecond / FProfile.SampleRate;
  if (soundEnd - time < length) frames = std::max(1, FramesFor(soundEnd - time));

  const std::int64_t end = FWriter->AudioEndTime();
  if (end < 0) {
    // The run starts where the earliest of its first blocks' estimates puts
    // it: one held-up block at the start must not shift all the sound.
    FAnchor = std::min(FAnchor, time - FPendingFrames * kTicksPerSecond / FProfile.SampleRate);
    FPendingFrames += frames;
    sound.Samples.resize(static_cast<std::size_t>(frames) * channels);
    FPendingSound.push_back(std::move(sound));
    if (FPendingFrames >= FProfile.SampleRate / 2) WritePendingSound();
    return;
  }
  const std::int64_t lag = time - end;
  if (lag < -kSoundTolerance) {
    // The estimate is never early: this part was covered already.
    const int covered = std::min(frames, FramesFor(-lag));
    data += static_cast<std::ptrdiff_t>(covered) * channels;
    frames -= covered;
  }
  // A late estimate alone proves nothing (the capture thread may have been
  // held up); a whole second of them does.
  FLagWindowMin = FLagWindowFrames == 0 ? lag : std::min(FLagWindowMin, lag);
  FLagWindowFrames += std::max(frames, 1);
  if (FLagWindowFrames >= FProfile.SampleRate) {
    if (FLagWindowMin > kSoundTolerance) FillSilenceTo(end + FLagWindowMin);
    FLagWindowFrames = 0;
  }
  if (frames > 0) Note(FWriter->WriteAudio(data, frames, time));
}

void TAsfRecorder::WritePendingSound() {
  if (FPendingSound.empty()) return;
  FillSilenceTo(FAnchor);
  // Sound from before the recording began is not part of it: the sound
  // starts exactly at the start time.
  int early = FramesFor(FOptions.StartTime - FAnchor);
  const int channels = std::max(1, FProfile.Channels);
  for (TSound& sound : FPendingSound) {
    const int frames = static_cast<int>(sound.Samples.size()) / channels;
    const int skip = std::min(frames, early);
    early -= skip;
    if (frames > skip)
      Note(FWriter->WriteAudio(sound.Samples.data() + static_cast<std::ptrdiff_t>(skip) * channels,
                               frames - skip, std::max(FAnchor, FOptions.StartTime)));
  }
  FPendingSound.clear();
}

void TAsfRecorder::WriteFrame(TFrame& frame) {
  if (frame.Start - FOptions.StartTime > kSoundStall) WritePendingSound();
  if (FOptions.SilenceOnly) {
    FillSilenceTo(frame.Start);
  } else {
    const std::int64_t end = FWriter->AudioEndTime();
    const std::int64_t heard = end < 0 ? FOptions.StartTime : end;
    if (frame.Start - heard > kSoundStall) FillSilenceTo(frame.Start - kSoundStallFill);
  }
  const std::int64_t merged = FWriter->VideoFramesMerged();
  const TAvResult result = FWriter->WriteVideoFrame(frame.Image, frame.Start);
  Note(result);
  if (result && FWriter->VideoFramesMerged() == merged) ++FFramesWritten;
}

void TAsfRecorder::Run() {
  for (;;) {
    TSound sound;
    TFrame frame;
    bool haveSound = false, haveFrame = false;
    std::int64_t soundEnd = 0;
    {
      std::unique_lock lock(FMutex);
      FWork.wait(lock, [this] { return FStopping || !FFrames.empty() || !FSounds.empty(); });
      if (FAbandon) {
        FFramesSkipped += static_cast<std::int64_t>(FFrames.size());
        FFrames.clear();
        FSounds.clear();
      }
      // Nothing more can be written: the file is finished with what it has.
      if (!FError) break;
      // Sound first: it was captured before the frames that wait with it.
      if (!FSounds.empty()) {
        sound = std::move(FSounds.front());
        FSounds.pop_front();
        haveSound = true;
      } else if (!FFrames.empty()) {
        frame = std::move(FFrames.front());
        FFrames.pop_front();
        haveFrame = true;
      } else if (FStopping) {
        break;
      }
      soundEnd = FSoundEnd;
    }
    if (haveSound) WriteSound(sound, soundEnd);
    if (haveFrame) WriteFrame(frame);
    const bool diskFull = FWriter->DiskFull();
    {
      std::lock_guard lock(FMutex);
      ++FProgress;
      if (diskFull && !FDiskFull) {
        FDiskFull = true;
        if (FError) FError = TAvResult::Failure(QStringLiteral("磁盘已满"));
      }
    }
    FWork.notify_all();
  }
  QString why;
  {
    std::lock_guard lock(FMutex);
    if (!FError) {
      // Whatever waits is lost with the recording's end.
      FFrames.clear();
      FSounds.clear();
      why = FError.Message();
    }
  }
  // A recording cut short ends with its picture: no silence is added.
  if (why.isEmpty()) {
    WritePendingSound();
    // The sound runs at least as long as the picture.
    if (FWriter->VideoEndTime() > 0) FillSilenceTo(FWriter->VideoEndTime());
  }
  const TAvResult finished = FWriter->Finish();
  {
    std::lock_guard lock(FMutex);
    // After a full disk, what became of the file is the news; after any
    // other failure, the failure is.
    if (!finished && (FError || FDiskFull)) FError = finished;
    FFileSaved = finished.Ok();
    FEnded = true;
  }
  FWork.notify_all();
  if (!why.isEmpty() && FOptions.OnEnded) FOptions.OnEnded(why);
}
