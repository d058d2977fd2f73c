#pragma once

#include <QImage>
#include <QString>
#include <cstdint>
#include <deque>
#include <memory>

#include "platform/av/uAsfStreamSplitter.h"
#include "platform/av/uAsfWriterProfile.h"
#include "platform/av/uAvResult.h"

struct AVCodecContext;
struct AVFrame;
struct AVPacket;
struct AVStream;
class IAsfStreamSink;

// Writes one ASF file: WMA version 2 audio as stream 1 and WMV2 video as
// stream 2, encoded and muxed with FFmpeg. Everything the muxer writes also
// goes, cut into header and packets, to an optional stream sink (the live
// server), so viewers get exactly the packets of the file.
//
// Times are presentation times in 100 ns. The video keeps a steady frame
// rate (the profile's nominal rate, counted from the file's start): each
// frame takes the frame slot nearest its time, a frame whose slot is taken
// already is left out, and a short gap is filled by showing the previous
// picture again. Players that guess the rate from the first frames (FFmpeg
// among them) would otherwise fold later frames that come closer together
// onto one time. Audio is one continuous run of samples starting at the
// time of the first block.
//
// Not thread-safe: one thread drives a writer from Open to Finish.
class TAsfWriter {
 public:
  static constexpr int kAudioStreamNumber = 1;
  static constexpr int kVideoStreamNumber = 2;

  explicit TAsfWriter(IAsfStreamSink* sink = nullptr);
  ~TAsfWriter();
  TAsfWriter(const TAsfWriter&) = delete;
  TAsfWriter& operator=(const TAsfWriter&) = delete;

  // Checks the encoders, creates the file and writes its header. On failure
  // nothing is left on disk.
  TAvResult Open(const TAsfWriterProfile& profile);
  bool IsOpen() const { return FOutput != nullptr; }

  // frame: any size; it is scaled to the profile's size. It lasts until the
  // next frame.
  TAvResult WriteVideoFrame(const QImage& frame, std::int64_t startTime);
  // Interleaved signed 16-bit samples at the profile's rate and channels.
  TAvResult WriteAudio(const std::int16_t* samples, int frameCount, std::int64_t time);
  TAvResult WriteSilence(int frameCount, std::int64_t time);
  // Time just after the last audio sample written, or -1 before any.
  std::int64_t AudioEndTime() const;
  // Time at which the last video frame ends, or -1 before any.
  std::int64_t VideoEndTime() const { return FVideoEndTime; }

  // Drains the encoders, writes the index and the final header, closes the
  // file, renames it onto the profile's file name (it is written under a
  // temporary name, see TRecordingFile) and tells the sink that the stream
  // ended. A file that could not be finished stays under its temporary
  // name for a repair.
  TAvResult Finish();

  // The disk has (almost) no room left: the recording must end now, while
  // the room kept for finishing the file is still there.
  bool DiskFull() const;
  // The file being written (the temporary one), while open.
  QString RecordingFileName() const;

  // Frames in the file, the repeated pictures among them, and frames left
  // out because their slot was taken.
  std::int64_t VideoFramesWritten() const { return FVideoFrames; }
  std::int64_t VideoFramesRepeated() const { return FVideoRepeated; }
  std::int64_t VideoFramesMerged() const { return FVideoMerged; }
  // Frames whose picture equalled the one before: encoded without a new
  // colour conversion.
  std::int64_t VideoFramesUnchanged() const { return FVideoUnchanged; }
  std::int64_t KeyFramesWritten() const { return FKeyFrames; }

 private:
  static bool SamePicture(const QImage& a, const QImage& b);
  static void FillBlack(AVFrame* frame);

  TAvResult OpenVideoEncoder();
  TAvResult OpenAudioEncoder();
  TAvResult OpenFile();
  TAvResult EncodeVideoSlot(std::int64_t slot);
  TAvResult EncodeVideo(AVFrame* frame);
  std::int64_t SlotTime(std::int64_t slot) const;
  TAvResult EncodeAudio(AVFrame* frame);
  TAvResult EncodeQueuedAudio(bool flushPartial);
  TAvResult AppendAudio(std::uint8_t* const* planes, int frameCount, std::int64_t time);
  TAvResult WritePacket(AVPacket* packet, AVStream* stream, AVCodecContext* codec);
  // Lets go of everything Open made, the file included.
  TAvResult Fail(const QString& message);
  // Why a write failed: the system's reason when the file refused it, else
  // FFmpeg's for code.
  QString WriteError(int code) const;

  static int WriteCallback(void* opaque, std::uint8_t* buffer, int size);
  static std::int64_t SeekCallback(void* opaque, std::int64_t offset, int whence);

  IAsfStreamSink* FSink;
  TAsfWriterProfile FProfile;
  std::unique_ptr<TAsfStreamSplitter> FSplitter;

  // Everything from Open to Finish: the file, the muxer, the encoders and
  // their buffers. Present while the writer is open.
  struct TOutput;
  std::unique_ptr<TOutput> FOutput;

  bool FIoFailed = false;
  int FIoError = 0;  // errno of the write that failed
  std::int64_t FPosition = 0;
  std::int64_t FFileSize = 0;

  std::int64_t FVideoInputCount = 0;
  std::deque<std::pair<std::int64_t, std::int64_t>> FPendingVideoTimes;  // ms: pts, duration
  std::int64_t FVideoOrigin = -1;                                        // time of slot 0
  std::int64_t FLastSlot = -1;
  std::int64_t FLastKeyTime = -1;
  std::int64_t FVideoEndTime = -1;
  std::int64_t FVideoFrames = 0;
  std::int64_t FKeyFrames = 0;
  std::int64_t FVideoRepeated = 0;
  std::int64_t FVideoMerged = 0;
  std::int64_t FVideoUnchanged = 0;

  bool FAudioStarted = false;
  std::int64_t FAudioNextSample = 0;  // pts of the next sample put into the fifo
  std::int64_t FAudioEncodedSample = 0;
};
