#pragma once

#include <QImage>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <limits>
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
// The file's time line never depends on how fast the encoder is. Frames
// carry their own times; while recording, frames beyond the queue's bound
// are skipped (and counted), which leaves the previous picture standing
// but moves nothing. Sound is one continuous run of samples: its time is
// the sample count from its start, whenever a block arrives; the start is
// the earliest that the first half second of blocks allows, and silence
// covers the time before it. Block times (estimates from the
// capture thread, never earlier than the truth) only re-align the run when
// it is clearly off: a block the estimate puts more than 200 ms behind the
// run loses that part; when every block of a whole second says the run is
// more than 200 ms behind, sound was lost and silence fills the gap. When
// no sound arrives for a second of video the run is filled with silence so
// that live viewers are not held up. Without sound at all (silence only)
// the audio stream still exists and follows the video.
//
// Stop hands every queued frame to the encoder before finishing the file;
// it gives up on the rest only when the encoder makes no progress for the
// stop time-out, so that a stop always ends.
//
// A recording that cannot go on (the disk is full, the file refuses a
// write, an encoder fails) ends at once: the worker lets the input go,
// finishes the file with what it holds (a full disk still leaves the room
// for that, see TRecordingFile) and tells OnEnded why, so that the show
// stops instead of recording nothing.
class TAsfRecorder {
 public:
  struct TOptions {
    std::size_t MaxQueuedFrames = 60;
    std::chrono::milliseconds StopTimeout{5000};
    bool SilenceOnly = false;
    // Presentation time at which the recording begins (100 ns): where the
    // audio stream starts.
    std::int64_t StartTime = 0;
    // The recording ended by itself, for the reason given; called on the
    // worker thread once the file is finished. Must not block.
    std::function<void(const QString&)> OnEnded;
  };

  TAsfRecorder();
  ~TAsfRecorder();
  TAsfRecorder(const TAsfRecorder&) = delete;
  TAsfRecorder& operator=(const TAsfRecorder&) = delete;

  // Opens the file (errors are returned here, before any thread runs) and
  // starts the worker. sink, when given, also receives the stream.
  TAvResult Start(const TAsfWriterProfile& profile, IAsfStreamSink* sink, const TOptions& options);
  bool IsRunning() const;

  // Times are presentation times in 100 ns. False when the frame was
  // skipped because the encoder lags behind.
  bool PushVideoFrame(const QImage& frame, std::int64_t startTime);
  // For frames that exist already when a show stops (composed, waiting for
  // output): they join the queue whatever its length, so the end of a show
  // is never lost. False only when nothing is being recorded.
  bool HandOverVideoFrame(const QImage& frame, std::int64_t startTime);
  // Interleaved 16-bit samples; time is when the first of them was captured.
  void PushAudio(std::vector<std::int16_t> samples, std::int64_t time);
  // The recording ends at this time: sound captured later is not written.
  void EndSound(std::int64_t time);

  // Drains, finishes the file and joins the worker. The result tells
  // whether the whole recording was written.
  TAvResult Stop();
  // The recording ended by itself because the disk was full.
  bool EndedByFullDisk() const;
  // The last recording's file was finished and saved under its name (after
  // Stop; a full disk still leaves a saved file).
  bool FileSaved() const;
  // The file being written, under its temporary name (see TRecordingFile);
  // empty when nothing is recorded.
  QString RecordingFileName() const;

  // Pictures in the file (each in a frame slot of its own), and frames
  // skipped because the encoder lagged or a stop gave up on them.
  std::int64_t FramesWritten() const { return FFramesWritten.load(); }
  std::int64_t FramesSkipped() const { return FFramesSkipped.load(); }

 private:
  struct TFrame {
    QImage Image;
    std::int64_t Start;
  };
  struct TSound {
    std::vector<std::int16_t> Samples;
    std::int64_t Time;
  };

  bool QueueFrame(const QImage& frame, std::int64_t startTime, bool bounded);
  void Run();
  void WriteSound(TSound& sound, std::int64_t soundEnd);
  void WriteFrame(TFrame& frame);
  void WritePendingSound();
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
  bool FEnded = false;  // the worker has finished the file
  bool FDiskFull = false;
  bool FFileSaved = false;
  QString FFileName;
  std::int64_t FProgress = 0;  // items the worker has written
  std::int64_t FSoundEnd = std::numeric_limits<std::int64_t>::max();
  TAvResult FError = TAvResult::Success();  // first failure of the worker

  // The worker's view of how far block times say the sound run is behind
  // (positive) over the current second of sound.
  std::int64_t FLagWindowFrames = 0;
  std::int64_t FLagWindowMin = 0;
  // The first half second of sound, held until the run's start is known.
  std::vector<TSound> FPendingSound;
  std::int64_t FPendingFrames = 0;
  std::int64_t FAnchor = 0;

  std::atomic<std::int64_t> FFramesWritten{0};
  std::atomic<std::int64_t> FFramesSkipped{0};
};
