#include "platform/av/uAsfWriter.h"

#include <fcntl.h>
#include <unistd.h>

#include <QFile>
#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cstring>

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

TAsfWriter::TAsfWriter(IAsfStreamSink* sink) : FSink(sink) {}

TAsfWriter::~TAsfWriter() {
  if (FFormat) Finish();
  Release();
}

TAvResult TAsfWriter::Fail(const QString& message) {
  Release();
  return TAvResult::Failure(message);
}

void TAsfWriter::Release() {
  if (FFormat) {
    avformat_free_context(FFormat);
    FFormat = nullptr;
  }
  if (FIo) {
    av_freep(&FIo->buffer);
    avio_context_free(&FIo);
  }
  avcodec_free_context(&FAudioCodec);
  avcodec_free_context(&FVideoCodec);
  av_frame_free(&FVideoFrame);
  av_packet_free(&FPacket);
  sws_freeContext(FSws);
  FSws = nullptr;
  FConvertedSource = QImage();
  swr_free(&FSwr);
  if (FAudioFifo) {
    av_audio_fifo_free(FAudioFifo);
    FAudioFifo = nullptr;
  }
  if (FFile >= 0) {
    ::close(FFile);
    FFile = -1;
  }
  // A file given up before Finish is not a recording: it is not left behind.
  if (FFileCreated) QFile::remove(FProfile.FileName);
  FFileCreated = false;
  FAudioStream = FVideoStream = nullptr;
}

TAvResult TAsfWriter::Open(const TAsfWriterProfile& profile) {
  if (FFormat) return TAvResult::Failure(QStringLiteral("录制文件已经打开"));
  FProfile = profile;
  FIoFailed = false;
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

  avformat_alloc_output_context2(&FFormat, nullptr, "asf", nullptr);
  if (!FFormat) return Fail(QStringLiteral("FFmpeg 中没有 ASF 格式"));
  // Stream numbers follow the order of creation: audio 1, video 2.
  if (TAvResult r = OpenAudioEncoder(); !r) return r;
  if (TAvResult r = OpenVideoEncoder(); !r) return r;
  if (TAvResult r = OpenFile(); !r) return r;

  // The sound's first packet comes the encoder's delay before its first
  // sample; its time in whole milliseconds (as the muxer stores it) is
  // where the file starts.
  const std::int64_t firstSample =
      av_rescale(profile.StartTime, profile.SampleRate, kTicksPerSecond) -
      FAudioCodec->initial_padding;
  FVideoOrigin = av_rescale_q(firstSample, AVRational{1, profile.SampleRate}, AVRational{1, 1000}) *
                 kTicksPerMs;

  FSplitter = std::make_unique<TAsfStreamSplitter>(FSink, kVideoStreamNumber);
  const int ret = avformat_write_header(FFormat, nullptr);
  if (ret < 0 || FIoFailed) {
    FFileSize = 0;
    return Fail(QStringLiteral("无法写入视频文件头: %1").arg(AvError(ret)));
  }
  avio_flush(FFormat->pb);
  if (FIoFailed) return Fail(QStringLiteral("无法写入视频文件: %1").arg(profile.FileName));
  FSplitter->HeaderComplete(avio_tell(FFormat->pb));
  return TAvResult::Success();
}

TAvResult TAsfWriter::OpenAudioEncoder() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMAV2);
  if (!codec) return Fail(QStringLiteral("没有 WMA 音频编码器 (wmav2)"));
  FAudioCodec = avcodec_alloc_context3(codec);
  if (!FAudioCodec) return Fail(QStringLiteral("内存不足"));
  FAudioCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
  FAudioCodec->sample_rate = FProfile.SampleRate;
  av_channel_layout_default(&FAudioCodec->ch_layout, FProfile.Channels);
  FAudioCodec->bit_rate = FProfile.AudioBitRate;
  FAudioCodec->time_base = AVRational{1, FProfile.SampleRate > 0 ? FProfile.SampleRate : 1};
  int ret = avcodec_open2(FAudioCodec, codec, nullptr);
  if (ret < 0)
    return Fail(QStringLiteral("音频编码器不接受此格式 (%1 Hz, %2 声道, %3 bit/s): %4")
                    .arg(FProfile.SampleRate)
                    .arg(FProfile.Channels)
                    .arg(FProfile.AudioBitRate)
                    .arg(AvError(ret)));
  FAudioStream = avformat_new_stream(FFormat, nullptr);
  if (!FAudioStream) return Fail(QStringLiteral("内存不足"));
  avcodec_parameters_from_context(FAudioStream->codecpar, FAudioCodec);
  FAudioStream->time_base = FAudioCodec->time_base;

  ret = swr_alloc_set_opts2(&FSwr, &FAudioCodec->ch_layout, AV_SAMPLE_FMT_FLTP, FProfile.SampleRate,
                            &FAudioCodec->ch_layout, AV_SAMPLE_FMT_S16, FProfile.SampleRate, 0,
                            nullptr);
  if (ret < 0 || swr_init(FSwr) < 0) return Fail(QStringLiteral("无法建立音频格式转换"));
  FAudioFifo =
      av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, FProfile.Channels, FAudioCodec->frame_size * 4);
  if (!FAudioFifo) return Fail(QStringLiteral("内存不足"));
  return TAvResult::Success();
}

TAvResult TAsfWriter::OpenVideoEncoder() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_WMV2);
  if (!codec) return Fail(QStringLiteral("没有 WMV 视频编码器 (wmv2)"));
  FVideoCodec = avcodec_alloc_context3(codec);
  if (!FVideoCodec) return Fail(QStringLiteral("内存不足"));
  FVideoCodec->width = FProfile.Width;
  FVideoCodec->height = FProfile.Height;
  FVideoCodec->pix_fmt = AV_PIX_FMT_YUV420P;
  // Frames come with their own times; the encoder counts them at the
  // nominal rate, which is what its rate control plans the bit budget with.
  FVideoCodec->time_base = AVRational{1, FProfile.NominalFrameRate};
  FVideoCodec->framerate = AVRational{FProfile.NominalFrameRate, 1};
  FVideoCodec->bit_rate = FProfile.VideoBitRate;
  FVideoCodec->gop_size = kMaxGopFrames;
  FVideoCodec->max_b_frames = 0;
  const int ret = avcodec_open2(FVideoCodec, codec, nullptr);
  if (ret < 0)
    return Fail(QStringLiteral("视频编码器不接受此格式 (%1×%2, %3 bit/s): %4")
                    .arg(FProfile.Width)
                    .arg(FProfile.Height)
                    .arg(FProfile.VideoBitRate)
                    .arg(AvError(ret)));
  FVideoStream = avformat_new_stream(FFormat, nullptr);
  if (!FVideoStream) return Fail(QStringLiteral("内存不足"));
  avcodec_parameters_from_context(FVideoStream->codecpar, FVideoCodec);
  FVideoStream->time_base = AVRational{1, 1000};

  FVideoFrame = av_frame_alloc();
  FPacket = av_packet_alloc();
  if (!FVideoFrame || !FPacket) return Fail(QStringLiteral("内存不足"));
  FVideoFrame->format = AV_PIX_FMT_YUV420P;
  FVideoFrame->width = FProfile.Width;
  FVideoFrame->height = FProfile.Height;
  if (av_frame_get_buffer(FVideoFrame, 0) < 0) return Fail(QStringLiteral("内存不足"));
  return TAvResult::Success();
}

TAvResult TAsfWriter::OpenFile() {
  const QByteArray path = QFile::encodeName(FProfile.FileName);
  if (path.isEmpty()) return Fail(QStringLiteral("没有指定视频文件"));
  FFile = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (FFile < 0) {
    const int error = errno;
    return Fail(QStringLiteral("无法创建视频文件: %1 (%2)")
                    .arg(FProfile.FileName, QString::fromLocal8Bit(std::strerror(error))));
  }
  FFileCreated = true;
  auto* buffer = static_cast<unsigned char*>(av_malloc(kIoBufferSize));
  if (!buffer) return Fail(QStringLiteral("内存不足"));
  FIo = avio_alloc_context(buffer, kIoBufferSize, 1, this, nullptr, &TAsfWriter::WriteCallback,
                           &TAsfWriter::SeekCallback);
  if (!FIo) {
    av_free(buffer);
    return Fail(QStringLiteral("内存不足"));
  }
  FFormat->pb = FIo;
  FFormat->flags |= AVFMT_FLAG_CUSTOM_IO;
  return TAvResult::Success();
}

int TAsfWriter::WriteCallback(void* opaque, std::uint8_t* buffer, int size) {
  auto* self = static_cast<TAsfWriter*>(opaque);
  int done = 0;
  while (done < size) {
    const ssize_t n = ::pwrite(self->FFile, buffer + done, size - done, self->FPosition + done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) {
      self->FIoFailed = true;
      return AVERROR(EIO);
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

bool TAsfWriter::SamePicture(const QImage& a, const QImage& b) {
  if (a.isNull() || b.isNull() || a.size() != b.size() || a.format() != b.format() ||
      a.bytesPerLine() != b.bytesPerLine())
    return false;
  if (a.constBits() == b.constBits()) return true;
  return std::memcmp(a.constBits(), b.constBits(), static_cast<std::size_t>(a.sizeInBytes())) == 0;
}

TAvResult TAsfWriter::WriteVideoFrame(const QImage& frame, std::int64_t startTime) {
  if (!FFormat) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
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
  if (SamePicture(source, FConvertedSource)) {
    // A writable frame keeps its pixels: make_writable copies them when the
    // encoder still holds the buffer.
    if (av_frame_make_writable(FVideoFrame) < 0)
      return TAvResult::Failure(QStringLiteral("内存不足"));
    ++FVideoUnchanged;
    return EncodeVideoSlot(slot);
  }
  FConvertedSource = QImage();
  // A frame of the video's own size needs no scaling, only the colour
  // conversion, which the point filter does in a tenth of the time the
  // bicubic one takes; a frame to be scaled keeps the smoother filter.
  const bool sameSize = source.width() == FProfile.Width && source.height() == FProfile.Height;
  FSws = sws_getCachedContext(FSws, source.width(), source.height(), AV_PIX_FMT_BGRA,
                              FProfile.Width, FProfile.Height, AV_PIX_FMT_YUV420P,
                              sameSize ? SWS_POINT : SWS_BICUBIC, nullptr, nullptr, nullptr);
  if (!FSws) return TAvResult::Failure(QStringLiteral("无法建立视频格式转换"));
  if (av_frame_make_writable(FVideoFrame) < 0)
    return TAvResult::Failure(QStringLiteral("内存不足"));
  const std::uint8_t* srcPlanes[1] = {source.constBits()};
  const int srcStrides[1] = {static_cast<int>(source.bytesPerLine())};
  sws_scale(FSws, srcPlanes, srcStrides, 0, source.height(), FVideoFrame->data,
            FVideoFrame->linesize);
  FConvertedSource = source;
  return EncodeVideoSlot(slot);
}

std::int64_t TAsfWriter::SlotTime(std::int64_t slot) const {
  return FVideoOrigin + av_rescale(slot, kTicksPerSecond, FProfile.NominalFrameRate);
}

// Encodes the picture in FVideoFrame as the frame of the given slot.
TAvResult TAsfWriter::EncodeVideoSlot(std::int64_t slot) {
  FLastSlot = slot;
  const std::int64_t time = SlotTime(slot);
  const std::int64_t next = SlotTime(slot + 1);
  const std::int64_t ms = (time + kTicksPerMs / 2) / kTicksPerMs;
  const std::int64_t nextMs = (next + kTicksPerMs / 2) / kTicksPerMs;
  FPendingVideoTimes.emplace_back(ms, std::max<std::int64_t>(1, nextMs - ms));
  FVideoEndTime = std::max(FVideoEndTime, next);

  const bool forceKey = FLastKeyTime < 0 || time - FLastKeyTime >= FProfile.KeyFrameSpacing;
  FVideoFrame->pict_type = forceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  FVideoFrame->pts = FVideoInputCount++;
  return EncodeVideo(FVideoFrame);
}

TAvResult TAsfWriter::EncodeVideo(AVFrame* frame) {
  int ret = avcodec_send_frame(FVideoCodec, frame);
  if (ret < 0) return TAvResult::Failure(QStringLiteral("视频编码失败: %1").arg(AvError(ret)));
  for (;;) {
    ret = avcodec_receive_packet(FVideoCodec, FPacket);
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) break;
    if (ret < 0) return TAvResult::Failure(QStringLiteral("视频编码失败: %1").arg(AvError(ret)));
    if (FPendingVideoTimes.empty()) {
      av_packet_unref(FPacket);
      continue;
    }
    const auto [ms, durationMs] = FPendingVideoTimes.front();
    FPendingVideoTimes.pop_front();
    FPacket->pts = FPacket->dts = ms;
    FPacket->duration = durationMs;
    if (FPacket->flags & AV_PKT_FLAG_KEY) {
      FLastKeyTime = ms * kTicksPerMs;
      ++FKeyFrames;
    }
    ++FVideoFrames;
    FPacket->stream_index = FVideoStream->index;
    ret = av_interleaved_write_frame(FFormat, FPacket);
    if (ret < 0 || FIoFailed)
      return TAvResult::Failure(QStringLiteral("无法写入视频文件: %1").arg(AvError(ret)));
  }
  return TAvResult::Success();
}

std::int64_t TAsfWriter::AudioEndTime() const {
  if (!FAudioStarted) return -1;
  return av_rescale(FAudioNextSample, kTicksPerSecond, FProfile.SampleRate);
}

TAvResult TAsfWriter::AppendAudio(std::uint8_t* const* planes, int frameCount, std::int64_t time) {
  if (!FFormat) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
  if (frameCount <= 0) return TAvResult::Success();
  if (!FAudioStarted) {
    FAudioStarted = true;
    FAudioNextSample =
        av_rescale(std::max<std::int64_t>(0, time), FProfile.SampleRate, kTicksPerSecond);
    FAudioEncodedSample = FAudioNextSample;
  }
  if (av_audio_fifo_write(FAudioFifo, reinterpret_cast<void**>(const_cast<std::uint8_t**>(planes)),
                          frameCount) < frameCount)
    return TAvResult::Failure(QStringLiteral("内存不足"));
  FAudioNextSample += frameCount;
  return EncodeQueuedAudio(false);
}

TAvResult TAsfWriter::WriteAudio(const std::int16_t* samples, int frameCount, std::int64_t time) {
  if (!FFormat) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
  if (frameCount <= 0) return TAvResult::Success();
  AVFrame* converted = av_frame_alloc();
  if (!converted) return TAvResult::Failure(QStringLiteral("内存不足"));
  converted->format = AV_SAMPLE_FMT_FLTP;
  converted->nb_samples = frameCount;
  av_channel_layout_copy(&converted->ch_layout, &FAudioCodec->ch_layout);
  TAvResult result = TAvResult::Failure(QStringLiteral("内存不足"));
  if (av_frame_get_buffer(converted, 0) >= 0) {
    const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(samples)};
    const int n = swr_convert(FSwr, converted->data, frameCount, in, frameCount);
    result = n < 0 ? TAvResult::Failure(QStringLiteral("音频格式转换失败"))
                   : AppendAudio(converted->data, n, time);
  }
  av_frame_free(&converted);
  return result;
}

TAvResult TAsfWriter::WriteSilence(int frameCount, std::int64_t time) {
  if (frameCount <= 0) return TAvResult::Success();
  AVFrame* silence = av_frame_alloc();
  if (!silence) return TAvResult::Failure(QStringLiteral("内存不足"));
  silence->format = AV_SAMPLE_FMT_FLTP;
  silence->nb_samples = frameCount;
  av_channel_layout_copy(&silence->ch_layout, &FAudioCodec->ch_layout);
  TAvResult result = TAvResult::Failure(QStringLiteral("内存不足"));
  if (av_frame_get_buffer(silence, 0) >= 0) {
    av_samples_set_silence(silence->data, 0, frameCount, FProfile.Channels, AV_SAMPLE_FMT_FLTP);
    result = AppendAudio(silence->data, frameCount, time);
  }
  av_frame_free(&silence);
  return result;
}

TAvResult TAsfWriter::EncodeQueuedAudio(bool flushPartial) {
  const int frameSize = FAudioCodec->frame_size;
  while (av_audio_fifo_size(FAudioFifo) >= frameSize ||
         (flushPartial && av_audio_fifo_size(FAudioFifo) > 0)) {
    AVFrame* frame = av_frame_alloc();
    if (!frame) return TAvResult::Failure(QStringLiteral("内存不足"));
    frame->format = AV_SAMPLE_FMT_FLTP;
    frame->nb_samples = frameSize;
    frame->sample_rate = FProfile.SampleRate;
    av_channel_layout_copy(&frame->ch_layout, &FAudioCodec->ch_layout);
    if (av_frame_get_buffer(frame, 0) < 0) {
      av_frame_free(&frame);
      return TAvResult::Failure(QStringLiteral("内存不足"));
    }
    // The encoder takes whole frames only; a last partial one is padded.
    av_samples_set_silence(frame->data, 0, frameSize, FProfile.Channels, AV_SAMPLE_FMT_FLTP);
    av_audio_fifo_read(FAudioFifo, reinterpret_cast<void**>(frame->data), frameSize);
    frame->pts = FAudioEncodedSample;
    FAudioEncodedSample += frameSize;
    const TAvResult result = EncodeAudio(frame);
    av_frame_free(&frame);
    if (!result) return result;
  }
  return TAvResult::Success();
}

TAvResult TAsfWriter::EncodeAudio(AVFrame* frame) {
  int ret = avcodec_send_frame(FAudioCodec, frame);
  if (ret < 0) return TAvResult::Failure(QStringLiteral("音频编码失败: %1").arg(AvError(ret)));
  for (;;) {
    ret = avcodec_receive_packet(FAudioCodec, FPacket);
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) break;
    if (ret < 0) return TAvResult::Failure(QStringLiteral("音频编码失败: %1").arg(AvError(ret)));
    if (TAvResult r = WritePacket(FPacket, FAudioStream, FAudioCodec); !r) return r;
  }
  return TAvResult::Success();
}

TAvResult TAsfWriter::WritePacket(AVPacket* packet, AVStream* stream, AVCodecContext* codec) {
  av_packet_rescale_ts(packet, codec->time_base, stream->time_base);
  packet->stream_index = stream->index;
  const int ret = av_interleaved_write_frame(FFormat, packet);
  if (ret < 0 || FIoFailed)
    return TAvResult::Failure(QStringLiteral("无法写入视频文件: %1").arg(AvError(ret)));
  return TAvResult::Success();
}

TAvResult TAsfWriter::Finish() {
  if (!FFormat) return TAvResult::Failure(QStringLiteral("录制文件没有打开"));
  TAvResult result = TAvResult::Success();
  // The encoder takes whole frames; a last partial one is padded with
  // silence, unless that would make the sound outlast the picture: then
  // the few milliseconds are left out so that the file ends with its video.
  if (FAudioStarted) {
    const std::int64_t paddedEnd = av_rescale(FAudioEncodedSample + FAudioCodec->frame_size,
                                              kTicksPerSecond, FProfile.SampleRate);
    const bool pad = FVideoEndTime < 0 || paddedEnd <= FVideoEndTime;
    if (!pad) av_audio_fifo_reset(FAudioFifo);
    result = EncodeQueuedAudio(true);
  }
  if (result) result = EncodeAudio(nullptr);
  if (TAvResult video = EncodeVideo(nullptr); result && !video) result = video;
  const int ret = av_write_trailer(FFormat);
  if (ret >= 0 && FFormat->pb) avio_flush(FFormat->pb);
  if (result && (ret < 0 || FIoFailed))
    result = TAvResult::Failure(QStringLiteral("无法完成视频文件: %1").arg(AvError(ret)));
  if (FSplitter) FSplitter->End();
  if (FFile >= 0 && ::fsync(FFile) != 0 && result)
    result = TAvResult::Failure(QStringLiteral("无法写入视频文件: %1").arg(FProfile.FileName));
  FFileCreated = false;  // a finished file is kept, whatever it holds
  Release();
  return result;
}
