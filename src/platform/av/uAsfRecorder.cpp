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
  FWriter = std::make_unique<TAsfWriter>(sink);
  if (TAvResult r = FWriter->Open(profile); !r) {
    FWriter.reset();
    return r;
  }
  {
    std::lock_guard lock(FMutex);
    FFrames.clear();
    FSounds.clear();
    FStopping = FAbandon = false;
    FError = TAvResult::Success();
  }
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

bool TAsfRecorder::PushVideoFrame(const QImage& frame, std::int64_t startTime,
                                  std::int64_t endTime) {
  {
    std::lock_guard lock(FMutex);
    if (!FRunning || FStopping || FFrames.size() >= FOptions.MaxQueuedFrames) {
      ++FFramesSkipped;
      return false;
    }
    FFrames.push_back({frame, startTime, endTime});
  }
  FWork.notify_all();
  return true;
}

void TAsfRecorder::PushAudio(std::vector<std::int16_t> samples, std::int64_t time) {
  {
    std::lock_guard lock(FMutex);
    if (!FRunning || FStopping || FOptions.SilenceOnly) return;
    if (FSounds.size() >= kMaxQueuedSounds) FSounds.pop_front();
    FSounds.push_back({std::move(samples), time});
  }
  FWork.notify_all();
}

TAvResult TAsfRecorder::Stop() {
  if (!FWorker.joinable()) return TAvResult::Failure(QStringLiteral("没有正在进行的录制"));
  std::unique_lock lock(FMutex);
  FStopping = true;
  FWork.notify_all();
  // Wait for the queues to drain; past the time-out the rest is skipped.
  if (!FWork.wait_for(lock, FOptions.StopTimeout,
                      [this] { return FFrames.empty() && FSounds.empty(); }))
    FAbandon = true;
  lock.unlock();
  FWork.notify_all();
  FWorker.join();
  FWriter.reset();
  std::lock_guard relock(FMutex);
  FRunning = false;
  return FError;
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

void TAsfRecorder::WriteSound(TSound& sound) {
  const int channels = std::max(1, FProfile.Channels);
  int frames = static_cast<int>(sound.Samples.size()) / channels;
  const std::int16_t* data = sound.Samples.data();
  std::int64_t time = sound.Time;
  const std::int64_t end = FWriter->AudioEndTime();
  if (end >= 0) {
    const std::int64_t gap = time - end;
    if (gap > kSoundTolerance) {
      FillSilenceTo(time);
    } else if (gap < -kSoundTolerance) {
      const int late = std::min(frames, FramesFor(-gap));
      data += static_cast<std::ptrdiff_t>(late) * channels;
      frames -= late;
    }
  }
  if (frames > 0) Note(FWriter->WriteAudio(data, frames, time));
}

void TAsfRecorder::WriteFrame(TFrame& frame) {
  if (FOptions.SilenceOnly) {
    FillSilenceTo(frame.Start);
  } else {
    const std::int64_t end = FWriter->AudioEndTime();
    const std::int64_t heard = end < 0 ? FOptions.StartTime : end;
    if (frame.Start - heard > kSoundStall) FillSilenceTo(frame.Start - kSoundStallFill);
  }
  const TAvResult result = FWriter->WriteVideoFrame(frame.Image, frame.Start, frame.End);
  Note(result);
  if (result) ++FFramesWritten;
}

void TAsfRecorder::Run() {
  for (;;) {
    std::deque<TFrame> frames;
    std::deque<TSound> sounds;
    bool stopping = false;
    {
      std::unique_lock lock(FMutex);
      FWork.wait(lock, [this] { return FStopping || !FFrames.empty() || !FSounds.empty(); });
      if (FAbandon) {
        FFramesSkipped += static_cast<std::int64_t>(FFrames.size());
        FFrames.clear();
        FSounds.clear();
      }
      frames.swap(FFrames);
      sounds.swap(FSounds);
      stopping = FStopping;
      if (!FError) {
        // After a failure nothing more can be written; the input is let go.
        FFramesSkipped += static_cast<std::int64_t>(frames.size());
        frames.clear();
        sounds.clear();
      }
    }
    // Sound first: it was captured before the frames that follow it.
    for (TSound& sound : sounds) WriteSound(sound);
    for (TFrame& frame : frames) {
      bool abandon = false;
      {
        std::lock_guard lock(FMutex);
        abandon = FAbandon;
      }
      if (abandon) {
        ++FFramesSkipped;
        continue;
      }
      WriteFrame(frame);
    }
    {
      std::lock_guard lock(FMutex);
      if (FFrames.empty() && FSounds.empty()) FWork.notify_all();
      if (!(stopping && FFrames.empty() && FSounds.empty())) continue;
    }
    break;
  }
  // The sound runs at least as long as the picture.
  if (FWriter->VideoEndTime() > 0) FillSilenceTo(FWriter->VideoEndTime());
  Note(FWriter->Finish());
}
