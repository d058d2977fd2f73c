#include "platform/av/uAsfWriter.h"

#include <unistd.h>

#include <QDir>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

#include "platform/av/uAvHandles.h"
#include "platform/av/uPictureFit.h"
#include "platform/av/uRecordingFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/audio_fifo.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

constexpr int kIoBufferSize = 64 * 1024;
// The MPEG-4 family of encoders caps the group of pictures at 600 frames;
// key frames are forced by time well before that.
constexpr int kMaxGopFrames = 600;
constexpr std::int64_t kTicksPerMs = 10000;
constexpr std::int64_t kTicksPerSecond = 10000000;
// Longest gap (in frame slots, 5 s) filled with the previous picture: a
// sampler held up under load, or a short pause. A longer pause leaves the
// picture standing as one long frame rather than encoding it over and over.
constexpr std::int64_t kMaxRepeatedSlots = 150;

QString AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return QString::fromUtf8(text);
}

}  // namespace

// Declared so that it goes in the right order: the muxer before the I/O it
// writes through, the I/O before the file (which removes itself when the
// writer never got as far as finishing it).
struct TAsfWriter::TOutput {
  TRecordingFile File;
  TAvIoContextPtr Io;
  TAvCodecContextPtr AudioCodec;
  TAvCodecContextPtr VideoCodec;
  TAvFramePtr VideoFrame;
  TAvPacketPtr Packet;
  TSwsContextPtr Sws;
  TSwrContextPtr Swr;
  TAvAudioFifoPtr AudioFifo;
  // The picture VideoFrame holds converted: a page that does not move
  // gives the same picture tick after tick, which needs no new conversion.
  QImage ConvertedSource;
  TAvOutputFormatPtr Format;
  AVStream* AudioStream = nullptr;  // owned by Format
  AVStream* VideoStream = nullptr;  // owned by Format
};

TAsfWriter::TAsfWriter(IAsfStreamSink* sink) : FSink(sink) {}

TAsfWriter::~TAsfWriter() {
  if (FOutput) Finish();
}

QString TAsfWriter::WriteError(int code) const {
  if (FIoError == ENOSPC || FIoError == EDQUOT)
    return QStringLiteral("磁盘已满 (%1)").arg(QString::fromLocal8Bit(std::strerror(FIoError)));
  if (FIoError != 0) return QString::fromLocal8Bit(std::strerror(FIoError));
  return AvError(code);
}

bool TAsfWriter::DiskFull() const {
  return FOutput && FOutput->File.DiskFull();
}

QString TAsfWriter::RecordingFileName() const {
  return FOutput ? FOutput->File.Temporary() : QString();
}

TAvResult TAsfWriter::Fail(const QString& message) {
  FOutput.reset();
  return TAvResult::Failure(message);
}

TAvResult TAsfWriter::Open(const TAsfWriterProfile& profile) {
  if (FOutput) return TAvResult::Failure(QStringLiteral("录制文件已经打开"));
  FProfile = profile;
  FIoFailed = false;
  FIoError = 0;
  FPosition = FFileSize = 0;
  FVideoInputCount = FVideoFrames = FKeyFrames = FVideoRepeated = FVideoMerged = 0;
  FVideoUnchanged = 0;
  FPendingVideoTimes.clear();
  FLastSlot = FLastKeyTime = FVideoEndTime = -1;
  FAudioStarted = false;
  FAudioNextSample = FAudioEncodedSample = 0;

  if (profile.Width < 16 || profile.Height < 16 || profile.Width % 4 || profile.Height % 4)
    return Fail(QStringLiteral("视频尺寸无效: %1×%2").arg(profile.Width).arg(profile.Height));
  if (profile.NominalFrameRate < 1 || profile.NominalFrameRate > 31)
    return Fail(QStringLiteral("帧率无效: %1").arg(profile.NominalFrameRate));

  FOutput = std::make_unique<TOutput>();
  AVFormatContext* format = nullptr;
  avformat_alloc_output_context2(&format, nullptr, "asf", nullptr);
  FOutput->Format.reset(format);
  if (!FOutput->Format) return Fail(QStringLiteral("FFmpeg 中没有 ASF 格式"));
  // Stream numbers follow the order of creation: audio 1, video 2.
  if (TAvResult r = OpenAudioEncoder(); !r) return r;
  if (TAvResult r = OpenVideoEncoder(); !r) return r;
  if (TAvResult r = OpenFile(); !r) return r;

  // The sound's first packet comes the encoder's delay before its first
  // sample; its time in whole milliseconds (as the muxer stores it) is
  // where the file starts.
  const std::int64_t firstSample =
      av_rescale(profile.StartTime, profile.SampleRate, kTicksPerSecond) -
      FOutput->AudioCodec->initial_padding;
  FVideoOrigin = av_rescale_q(firstSample, AVRational{1, profile.SampleRate}, AVRational{1, 1000}) *
                 kTicksPerMs;

  FSplitter = std::make_unique<TAsfStreamSplitter>(FSink, kVideoStreamNumber);
  const int ret = avformat_write_header(FOutput->Format.get(), nullptr);
  if (ret < 0 || FIoFailed) {
    FFileSize = 0;
    return Fail(QStringLiteral("无法写入视频文件头: %1").arg(WriteError(ret)));
  }
  avio_flush(FOutput->Format->pb);
  if (FIoFailed) return Fail(QStringLiteral("无法写入视频文件: %1").arg(WriteError(0)));
  FSplitter->HeaderComplete(avio_tell(FOutput->Format->pb));
  return TAvResult::Success();
}

TAvResult TAsfWriter::OpenAudioEncoder() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
  if (!codec) return Fail(QStringLiteral("没有 WMA 音频编码器 (wmav2)"));
  FOutput->AudioCodec.reset(avcodec_alloc_context3(codec));
  if (!FOutput->AudioCodec) return Fail(QStringLiteral("内存不足"));
  FOutput->AudioCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  FOutput->AudioCodec->sample_rate = FProfile.SampleRate;
  av_channel_layout_default(&FOutput->AudioCodec->ch_layout, FProfile.Channels);
  FOutput->AudioCodec->bit_rate = FProfile.AudioBitRate;
  FOutput->AudioCodec->time_base = AVRational{1, FProfile.SampleRate > 0 ? FProfile.SampleRate : 1};
  int ret = avcodec_open2(FOutput->AudioCodec.get(), codec, nullptr);
  if (ret < 0)
    return Fail(QStringLiteral("音频编码器不接受此格式 (%1 Hz, %2 声道, %3 bit/s): %4")
                    .arg(FProfile.SampleRate)
                    .arg(FProfile.Channels)
                    .arg(FProfile.AudioBitRate)
                    .arg(AvError(ret)));
  FOutput->AudioStream = avformat_new_stream(FOutput->Format.get(), nullptr);
  if (!FOutput->AudioStream) return Fail(QStringLiteral("内存不足"));
  avcodec_parameters_from_context(FOutput->AudioStream->codecpar, FOutput->AudioCodec.get());
  FOutput->AudioStream->time_base = FOutput->AudioCodec->time_base;

  SwrContext* swr = nullptr;
  ret = swr_alloc_set_opts2(&swr, &FOutput->AudioCodec->ch_layout, AV_SAMPLE_FMT_FLTP,
                            FProfile.SampleRate, &FOutput->AudioCodec->ch_layout, AV_SAMPLE_FMT_S16,
                            FProfile.SampleRate, 0, nullptr);
  FOutput->Swr.reset(swr);
  if (ret < 0 || swr_init(FOutput->Swr.get()) < 0)
    return Fail(QStringLiteral("无法建立音频格式转换"));
  FOutput->AudioFifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, FProfile.Channels,
                                               FOutput->AudioCodec->frame_size * 4));
  if (!FOutput->AudioFifo) return Fail(QStringLiteral("内存不足"));
  return TAvResult::Success();
}

TAvResult TAsfWriter::OpenVideoEncoder() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMV2);
  if (!codec) return Fail(QStringLiteral("没有 WMV 视频编码器 (wmv2)"));
  FOutput->VideoCodec.reset(avcodec_alloc_context3(codec));
  if (!FOutput->VideoCodec) return Fail(QStringLiteral("内存不足"));
  FOutput->VideoCodec->width = FProfile.Width;
  FOutput->VideoCodec->height = FProfile.Height;
  FOutput->VideoCodec->pix_fmt = AV_PIX_FMT_YUV420P;
  // Frames come with their own times; the encoder counts them at the
  // nominal rate, which is what its rate control plans the bit budget with.
  FOutput->VideoCodec->time_base = AVRational{1, FProfile.NominalFrameRate};
  FOutput->VideoCodec->framerate = AVRational{FProfile.NominalFrameRate, 1};
  FOutput->VideoCodec->bit_rate = FProfile.VideoBitRate;
  FOutput->VideoCodec->gop_size = kMaxGopFrames;
  FOutput->VideoCodec->max_b_frames = 0;
  const int ret = avcodec_open2(FOutput->VideoCodec.get(), codec, nullptr);
  if (ret < 0)
    return Fail(QStringLiteral("视频编码器不接受此格式 (%1×%2, %3 bit/s): %4")
                    .arg(FProfile.Width)
                    .arg(FProfile.Height)
                    .arg(FProfile.VideoBitRate)
                    .arg(AvError(ret)));
  FOutput->VideoStream = avformat_new_stream(FOutput->Format.get(), nullptr);
  if (!FOutput->VideoStream) return Fail(QStringLiteral("内存不足"));
  avcodec_parameters_from_context(FOutput->VideoStream->codecpar, FOutput->VideoCodec.get());
  FOutput->VideoStream->time_base = AVRational{1, 1000};

  FOutput->VideoFrame.reset(av_frame_alloc());
  FOutput->Packet.reset(av_packet_alloc());
  if (!FOutput->VideoFrame || !FOutput->Packet) return Fail(QStringLiteral("内存不足"));
  FOutput->VideoFrame->format = AV_PIX_FMT_YUV420P;
  FOutput->VideoFrame->width = FProfile.Width;
  FOutput->VideoFrame->height = FProfile.Height;
  if (av_frame_get_buffer(FOutput->VideoFrame.get(), 0) < 0)
    return Fail(QStringLiteral("内存不足"));
  return TAvResult::Success();
}

TAvResult TAsfWriter::OpenFile() {
  if (TAvResult r = FOutput->File.Create(FProfile.FileName, FProfile.UnfinishedListFolder,
                                         FProfile.MinFreeBytes);
      !r)
    return Fail(r.Message());
  TAvMemoryPtr buffer(static_cast<unsigned char*>(av_malloc(kIoBufferSize)));
  if (!buffer) return Fail(QStringLiteral("内存不足"));
  FOutput->Io.reset(avio_alloc_context(buffer.get(), kIoBufferSize, 1, this, nullptr,
                                       &TAsfWriter::WriteCallback, &TAsfWriter::SeekCallback));
  if (!FOutput->Io) return Fail(QStringLiteral("内存不足"));
  buffer.release();  // the I/O context's from now on
  FOutput->Format->pb = FOutput->Io.get();
  FOutput->Format->flags |= AVFMT_FLAG_CUSTOM_IO;
  return TAvResult::Success();
}

int TAsfWriter::WriteCallback(void* opaque, std::uint8_t* buffer, int size) {
  auto* self = static_cast<TAsfWriter*>(opaque);
  // Writing goes on into the room kept for finishing; the recorder ends the
  // recording as soon as it sees the disk full.
  self->FOutput->File.MakeRoom(self->FPosition + size);
  int done = 0;
  while (done < size) {
    const ssize_t n =
        ::pwrite(self->FOutput->File.Fd(), buffer + done, size - done, self->FPosition + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      const int error = n < 0 ? errno : ENOSPC;
      self->FIoFailed = true;
      self->FIoError = error;
      return AVERROR(error);
    }
    done += static_cast<int>(n);
  }
  if (self->FSplitter) self->FSplitter->Write(self->FPosition, buffer, size);
  self->FPosition += size;
  self->FFileSize = std::max(self->FFileSize, self->FPosition);
  return size;
}

std::int64_t TAsfWriter::SeekCallback(void* opaque, std::int64_t offset, int whence) {
  auto* self = static_cast<TAsfWriter*>(opaque);
  switch (whence & ~AVSEEK_FORCE) {
    case AVSEEK_SIZE:
      return self->FFileSize;
    case SEEK_SET:
      self->FPosition = offset;
      break;
    case SEEK_CUR:
      self->FPosition += offset;
      break;
    case SEEK_END:
      self->FPosition = self->FFileSize + offset;
      break;
    default:
      return AVERROR(EINVAL);
  }
  return self->FPosition;
}

// Black in limited-range 4:2:0: the bars around a picture of other
// proportions.
void TAsfWriter::FillBlack(AVFrame* frame) {
  for (int plane = 0; plane < 3; ++plane) {
    const int rows = plane == 0 ? frame->height : (frame->height + 1) / 2;
    const int bytes = plane == 0 ? frame->width : (frame->width + 1) / 2;
    for (int y = 0; y < rows; ++y)
      std::memset(frame->data[plane] + static_cast<std::ptrdiff_t>(y) * frame->linesize[plane],
                  plane == 0 ? 16 : 128, static_cast<std::size_t>(bytes));
  }
}

bool TAsfWriter::SamePicture(const QImage& a, const QImage& b) {
  if (a.isNull() || b.isNull() || a.size() != b.size() || a.format() != b.format() ||
      a.bytesPerLine() != b.bytesPerLine())
    return false;
  if (a.constBits() == b.constBits()) return true;
  return std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

TAvResult TAsfWriter::WriteVideoFrame(const QImage& frame, std::int64_t startTime) {
  if (!FOutput) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
  if (frame.isNull()) return TAvResult::Failure(QStringLiteral("空的视频帧"));
  const std::int64_t slot = std::llround(static_cast<double>(startTime - FVideoOrigin) *
                                         FProfile.NominalFrameRate / kTicksPerSecond);
  if (slot <= FLastSlot) {
    ++FVideoMerged;
    return TAvResult::Success();
  }
  if (FLastSlot >= 0 && slot - FLastSlot <= kMaxRepeatedSlots) {
    for (std::int64_t gap = FLastSlot + 1; gap < slot; ++gap) {
      if (TAvResult r = EncodeVideoSlot(gap); !r) return r;
      ++FVideoRepeated;
    }
  }

  QImage source = frame;
  if (source.format() != QImage::Format_RGB32 && source.format() != QImage::Format_ARGB32)
    source = source.convertToFormat(QImage::Format_RGB32);
  if (SamePicture(source, FOutput->ConvertedSource)) {
    // A writable frame keeps its pixels: make_writable copies them when the
    // encoder still holds the buffer.
    if (av_frame_make_writable(FOutput->VideoFrame.get()) < 0)
      return TAvResult::Failure(QStringLiteral("内存不足"));
    ++FVideoUnchanged;
    return EncodeVideoSlot(slot);
  }
  FOutput->ConvertedSource = QImage();
  // A page of other proportions than the video keeps its shape between
  // black bars unless the user asked for it stretched.
  const QRect place = TPictureFit::Fit(source.size(), QSize(FProfile.Width, FProfile.Height),
                                       FProfile.Stretch);
  // A frame of the video's own size needs no scaling, only the colour
  // conversion, which the point filter does in a tenth of the time the
  // bicubic one takes; a frame to be scaled keeps the smoother filter.
  const bool sameSize = source.size() == place.size();
  // A context that does not fit is freed by FFmpeg and a new one made.
  FOutput->Sws.reset(sws_getCachedContext(FOutput->Sws.release(), source.width(), source.height(),
                                          AV_PIX_FMT_BGRA, place.width(), place.height(),
                                          AV_PIX_FMT_YUV420P, sameSize ? SWS_POINT : SWS_BICUBIC,
                                          nullptr, nullptr, nullptr));
  if (!FOutput->Sws) return TAvResult::Failure(QStringLiteral("无法建立视频格式转换"));
  AVFrame* target = FOutput->VideoFrame.get();
  if (av_frame_make_writable(target) < 0) return TAvResult::Failure(QStringLiteral("内存不足"));
  std::uint8_t* dstPlanes[4] = {target->data[0], target->data[1], target->data[2], nullptr};
  if (place.size() != QSize(FProfile.Width, FProfile.Height)) {
    FillBlack(target);
    dstPlanes[0] += place.top() * target->linesize[0] + place.left();
    for (int plane : {1, 2})
      dstPlanes[plane] += place.top() / 2 * target->linesize[plane] + place.left() / 2;
  }
  const std::uint8_t* srcPlanes[1] = {source.constBits()};
  const int srcStrides[1] = {static_cast<int>(source.bytesPerLine())};
  sws_scale(FOutput->Sws.get(), srcPlanes, srcStrides, 0, source.height(), dstPlanes,
            target->linesize);
  FOutput->ConvertedSource = source;
  return EncodeVideoSlot(slot);
}

std::int64_t TAsfWriter::SlotTime(std::int64_t slot) const {
  return FVideoOrigin + av_rescale(slot, kTicksPerSecond, FProfile.NominalFrameRate);
}

// Encodes the picture in the output's VideoFrame as the frame of the given slot.
TAvResult TAsfWriter::EncodeVideoSlot(std::int64_t slot) {
  FLastSlot = slot;
  const std::int64_t time = SlotTime(slot);
  const std::int64_t next = SlotTime(slot + 1);
  const std::int64_t ms = (time + kTicksPerMs / 2) / kTicksPerMs;
  const std::int64_t nextMs = (next + kTicksPerMs / 2) / kTicksPerMs;
  FPendingVideoTimes.emplace_back(ms, std::max<std::int64_t>(1, nextMs - ms));
  FVideoEndTime = std::max(FVideoEndTime, next);

  const bool forceKey = FLastKeyTime < 0 || time - FLastKeyTime >= FProfile.KeyFrameSpacing;
  FOutput->VideoFrame->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  FOutput->VideoFrame->pts = FVideoInputCount++;
  return EncodeVideo(FOutput->VideoFrame.get());
}

TAvResult TAsfWriter::EncodeVideo(AVFrame* frame) {
  int ret = avcodec_send_frame(FOutput->VideoCodec.get(), frame);
  if (ret < 0) return TAvResult::Failure(QStringLiteral("视频编码失败: %1").arg(AvError(ret)));
  for (;;) {
    ret = avcodec_receive_packet(FOutput->VideoCodec.get(), FOutput->Packet.get());
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) break;
    if (ret < 0) return TAvResult::Failure(QStringLiteral("视频编码失败: %1").arg(AvError(ret)));
    if (FPendingVideoTimes.empty()) {
      av_packet_unref(FOutput->Packet.get());
      continue;
    }
    const auto [ms, durationMs] = FPendingVideoTimes.front();
    FPendingVideoTimes.pop_front();
    FOutput->Packet->pts = FOutput->Packet->dts = ms;
    FOutput->Packet->duration = durationMs;
    if (FOutput->Packet->flags & AV_PKT_FLAG_KEY) {
      FLastKeyTime = ms * kTicksPerMs;
      ++FKeyFrames;
    }
    ++FVideoFrames;
    FOutput->Packet->stream_index = FOutput->VideoStream->index;
    ret = av_interleaved_write_frame(FOutput->Format.get(), FOutput->Packet.get());
    if (ret >= 0) avio_flush(FOutput->Format->pb);
    if (ret < 0 || FIoFailed)
      return TAvResult::Failure(QStringLiteral("无法写入视频文件: %1").arg(WriteError(ret)));
  }
  return TAvResult::Success();
}

std::int64_t TAsfWriter::AudioEndTime() const {
  if (!FAudioStarted) return -1;
  return av_rescale(FAudioNextSample, kTicksPerSecond, FProfile.SampleRate);
}

TAvResult TAsfWriter::AppendAudio(std::uint8_t* const* planes, int frameCount, std::int64_t time) {
  if (!FOutput) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
  if (frameCount <= 0) return TAvResult::Success();
  if (!FAudioStarted) {
    FAudioStarted = true;
    FAudioNextSample =
        av_rescale(std::max<std::int64_t>(0, time), FProfile.SampleRate, kTicksPerSecond);
    FAudioEncodedSample = FAudioNextSample;
  }
  if (av_audio_fifo_write(FOutput->AudioFifo.get(),
                          reinterpret_cast<void**>(const_cast<std::uint8_t**>(planes)),
                          frameCount) < frameCount)
    return TAvResult::Failure(QStringLiteral("内存不足"));
  FAudioNextSample += frameCount;
  return EncodeQueuedAudio(false);
}

TAvResult TAsfWriter::WriteAudio(const std::int16_t* samples, int frameCount, std::int64_t time) {
  if (!FOutput) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
  if (frameCount <= 0) return TAvResult::Success();
  const TAvFramePtr converted(av_frame_alloc());
  if (!converted) return TAvResult::Failure(QStringLiteral("内存不足"));
  converted->format = AV_SAMPLE_FMT_FLTP;
  converted->nb_samples = frameCount;
  av_channel_layout_copy(&converted->ch_layout, &FOutput->AudioCodec->ch_layout);
  TAvResult result = TAvResult::Failure(QStringLiteral("内存不足"));
  if (av_frame_get_buffer(converted.get(), 0) >= 0) {
    const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(samples)};
    const int n = swr_convert(FOutput->Swr.get(), converted->data, frameCount, in, frameCount);
    result = n < 0 ? TAvResult::Failure(QStringLiteral("音频格式转换失败"))
                   : AppendAudio(converted->data, n, time);
  }
  return result;
}

TAvResult TAsfWriter::WriteSilence(int frameCount, std::int64_t time) {
  if (frameCount <= 0) return TAvResult::Success();
  const TAvFramePtr silence(av_frame_alloc());
  if (!silence) return TAvResult::Failure(QStringLiteral("内存不足"));
  silence->format = AV_SAMPLE_FMT_FLTP;
  silence->nb_samples = frameCount;
  av_channel_layout_copy(&silence->ch_layout, &FOutput->AudioCodec->ch_layout);
  TAvResult result = TAvResult::Failure(QStringLiteral("内存不足"));
  if (av_frame_get_buffer(silence.get(), 0) >= 0) {
    av_samples_set_silence(silence->data, 0, frameCount, FProfile.Channels, AV_SAMPLE_FMT_FLTP);
    result = AppendAudio(silence->data, frameCount, time);
  }
  return result;
}

TAvResult TAsfWriter::EncodeQueuedAudio(bool flushPartial) {
  const int frameSize = FOutput->AudioCodec->frame_size;
  while (av_audio_fifo_size(FOutput->AudioFifo.get()) >= frameSize ||
         (flushPartial && av_audio_fifo_size(FOutput->AudioFifo.get()) > 0)) {
    const TAvFramePtr frame(av_frame_alloc());
    if (!frame) return TAvResult::Failure(QStringLiteral("内存不足"));
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->nb_samples = frameSize;
    frame->sample_rate = FProfile.SampleRate;
    av_channel_layout_copy(&frame->ch_layout, &FOutput->AudioCodec->ch_layout);
    if (av_frame_get_buffer(frame.get(), 0) < 0)
      return TAvResult::Failure(QStringLiteral("内存不足"));
    // The encoder takes whole frames only; a last partial one is padded.
    av_samples_set_silence(frame->data, 0, frameSize, FProfile.Channels, AV_SAMPLE_FMT_FLTP);
    av_audio_fifo_read(FOutput->AudioFifo.get(), reinterpret_cast<void**>(frame->data), frameSize);
    frame->pts = FAudioEncodedSample;
    FAudioEncodedSample += frameSize;
    if (const TAvResult result = EncodeAudio(frame.get()); !result) return result;
  }
  return TAvResult::Success();
}

TAvResult TAsfWriter::EncodeAudio(AVFrame* frame) {
  int ret = avcodec_send_frame(FOutput->AudioCodec.get(), frame);
  if (ret < 0) return TAvResult::Failure(QStringLiteral("音频编码失败: %1").arg(AvError(ret)));
  for (;;) {
    ret = avcodec_receive_packet(FOutput->AudioCodec.get(), FOutput->Packet.get());
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) break;
    if (ret < 0) return TAvResult::Failure(QStringLiteral("音频编码失败: %1").arg(AvError(ret)));
    if (TAvResult r =
            WritePacket(FOutput->Packet.get(), FOutput->AudioStream, FOutput->AudioCodec.get());
        !r)
      return r;
  }
  return TAvResult::Success();
}

TAvResult TAsfWriter::WritePacket(AVPacket* packet, AVStream* stream, AVCodecContext* codec) {
  av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
  packet->stream_index = stream->index;
  const int ret = av_interleaved_write_frame(FOutput->Format.get(), packet);
  // The packets reach the file as they are made: after a crash the file
  // holds the recording up to the last moment, ready to be repaired.
  if (ret >= 0) avio_flush(FOutput->Format->pb);
  if (ret < 0 || FIoFailed)
    return TAvResult::Failure(QStringLiteral("无法写入视频文件: %1").arg(WriteError(ret)));
  return TAvResult::Success();
}

TAvResult TAsfWriter::Finish() {
  if (!FOutput) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
  TAvResult result = TAvResult::Success();
  // The encoder takes whole frames; a last partial one is padded with
  // silence, unless that would make the sound outlast the picture: then
  // the few milliseconds are left out so that the file ends with its video.
  if (FAudioStarted) {
    const std::int64_t paddedEnd = av_rescale(FAudioEncodedSample + FOutput->AudioCodec->frame_size,
                                              kTicksPerSecond, FProfile.SampleRate);
    const bool pad = FVideoEndTime < 0 || paddedEnd <= FVideoEndTime;
    if (!pad) av_audio_fifo_reset(FOutput->AudioFifo.get());
    result = EncodeQueuedAudio(true);
  }
  if (result) result = EncodeAudio(nullptr);
  if (TAvResult video = EncodeVideo(nullptr); result && !video) result = video;
  const int ret = av_write_trailer(FOutput->Format.get());
  if (ret >= 0 && FOutput->Format->pb) avio_flush(FOutput->Format->pb);
  if (result && (ret < 0 || FIoFailed))
    result = TAvResult::Failure(QStringLiteral("无法完成视频文件: %1").arg(WriteError(ret)));
  if (FSplitter) FSplitter->End();
  if (FIoFailed) {
    // The header and the index could not be written: the file stays
    // unfinished, listed, and is repaired from its packets later.
    FOutput->File.LeaveUnfinished();
    result = TAvResult::Failure(
        QStringLiteral("%1. 没有写完的视频保存在 %2, 下次启动时会修复")
            .arg(result.Message(), QDir::toNativeSeparators(FOutput->File.Temporary())));
  } else if (TAvResult saved = FOutput->File.Commit(FFileSize); result && !saved) {
    result = saved;
  }
  FOutput.reset();
  return result;
}
