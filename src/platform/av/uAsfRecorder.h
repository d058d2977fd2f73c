#pragma once

#include <QImage>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/av/uAsfWriter.h"
#include "platform/av/uAsfWriterProfile.h"
#include "platform/av/uAvResult.h"

class IAsfStreamSink;

// Runs a TAsfWriter on its own thread so that neither the frame producer
// nor the sound capture ever waits for the encoders: frames and sound are
// queued, and the worker encodes them in order.
//
// Frames beyond the queue's bound are skipped (and counted). Sound is laid
// on one continuous timeline: a gap of more than 200 ms between the time a
// block was captured and where the timeline stands is filled with silence,
// a block that lags that far has its late part dropped, and when no sound
// arrives for a second of video the timeline is filled with silence so
// that live viewers are not held up. Without sound at all (silence only)
// the audio stream still exists and follows the video.
//
// Stop hands every queued frame to the encoder before finishing the file,
// unless that takes longer than the stop time-out; what is left then is
// skipped so that a stop always ends.
class TAsfRecorder {
 public:
  struct TOptions {
    std::size_t MaxQueuedFrames = 60;
    std::chrono::milliseconds StopTimeout{5000};
    bool SilenceOnly = false;
    // Presentation time at which the recording begins (100 ns): where the
    // silence of a recording without sound starts.
    std::int64_t StartTime = 0;
  };

  TAsfRecorder();
  ~TAsfRecorder();
  TAsfRecorder(const TAsfRecorder&) = delete;
  TAsfRecorder& operator=(const TAsfRecorder&) = delete;

  // Opens the file (errors are returned here, before any thread runs) and
  // starts the worker. sink, when given, also receives the stream.
  TAvResult Start(const TAsfWriterProfile& profile, IAsfStreamSink* sink, const TOptions& options);
  bool IsRunning() const;

  // Times are presentation times in 100 ns. False when the frame was skipped.
  bool PushVideoFrame(const QImage& frame, std::int64_t startTime, std::int64_t endTime);
  // Interleaved 16-bit samples; time is when the first of them was captured.
  void PushAudio(std::vector<std::int16_t> samples, std::int64_t time);

  // Drains, finishes the file and joins the worker. The result tells
  // whether the whole recording was written.
  TAvResult Stop();

  std::int64_t FramesWritten() const { return FFramesWritten.load(); }
  std::int64_t FramesSkipped() const { return FFramesSkipped.load(); }

 private:
  struct TFrame {
    QImage Image;
    std::int64_t Start;
    std::int64_t End;
  };
  struct TSound {
    std::vector<std::int16_t> Samples;
    std::int64_t Time;
  };

  void Run();
  void WriteSound(TSound& sound);
  void WriteFrame(TFrame& frame);
  void FillSilenceTo(std::int64_t time);
  void Note(const TAvResult& result);
  int FramesFor(std::int64_t duration) const;

  TAsfWriterProfile FProfile;
  TOptions FOptions;
  std::unique_ptr<TAsfWriter> FWriter;
  std::thread FWorker;

  mutable std::mutex FMutex;
  std::condition_variable FWork;
  std::deque<TFrame> FFrames;
  std::deque<TSound> FSounds;
  bool FRunning = false;  // frames and sound are taken
  bool FStopping = false;
  bool FAbandon = false;
  TAvResult FError = TAvResult::Success();  // first failure of the worker

  std::atomic<std::int64_t> FFramesWritten{0};
  std::atomic<std::int64_t> FFramesSkipped{0};
};
