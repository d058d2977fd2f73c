/*
 * Holds one live connection to a streaming server. Open builds an FLV output, sets up an H.264 and
 * an AAC encoder, each with its stream, then connects with avio_open2 and writes the header.
 * WriteVideo scales each picture to the encoder's YUV420P size and encodes it. WriteAudio converts
 * interleaved 16-bit samples to planar float and queues them in a FIFO, which encodeAudio empties
 * one encoder frame at a time. Both hand their packets to writePackets, which sends them to the
 * server. Each blocking network call is preceded by Arm, whose deadline Interrupted checks. Close
 * flushes the encoders, sends the trailer and frees everything; Open calls Close first, so a
 * session can be opened again.
 */
#include "platform/av/uRtmpSession.h"

#include <algorithm>
#include <vector>

#include "platform/av/uAvHandles.h"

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

using TClock = std::chrono::steady_clock;

// libav's text for a negative error code, appended to the messages shown to the user.
QString AvError(int Code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(Code, text, sizeof(text));
  return QString::fromUtf8(text);
}

}  // namespace

// Everything one connection owns; Close frees it all at once through F.reset(), after which IsOpen
// is false.
struct TRtmpSession::TState {
  TFormat Format;
  // Not owned: the caller keeps the flag alive for the whole session. Null means the waits are
  // bounded only by the time-out.
  const std::atomic<bool>* Cancel = nullptr;
  std::chrono::milliseconds Timeout{5000};
  // Each network wait gets the whole time-out again: a server that
  // answers slowly but answers is no failure.
  TClock::time_point Deadline;

  TAvOutputFormatPtr Output;
  TAvCodecContextPtr Video;
  TAvCodecContextPtr Audio;
  AVStream* VideoStream = nullptr;
  AVStream* AudioStream = nullptr;
  TSwsContextPtr Scaler;
  TSwrContextPtr Resampler;
  TAvAudioFifoPtr Fifo;
  TAvFramePtr Picture;
  TAvFramePtr Sound;
  TAvPacketPtr Packet;
  // Set only when Open has fully succeeded, so a failed Open is closed without flushing or sending
  // a trailer.
  bool HeaderWritten = false;
  // Starts at -1 so that a first frame at 0 ms keeps its time.
  std::int64_t LastVideoMs = -1;
  // The sound's clock, in samples: where the next encoded frame begins.
  std::int64_t AudioSamples = -1;

  // libav calls this while it waits on the network; a nonzero answer ends the wait with an error,
  // either at once on cancel or once the armed deadline has passed.
  static int Interrupted(void* Self) {
    auto* s = static_cast<TState*>(Self);
    if (s->Cancel && s->Cancel->load()) return 1;
    return TClock::now() > s->Deadline ? 1 : 0;
  }
  // Called right before each blocking call; without it, a deadline left over from an earlier call
  // would cut the next call off at once.
  void Arm() { Deadline = TClock::now() + Timeout; }
};

TRtmpSession::TRtmpSession() = default;

TRtmpSession::~TRtmpSession() { Close(); }

bool TRtmpSession::IsOpen() const { return F && F->HeaderWritten; }

// On failure the partly built state stays in F with HeaderWritten false, so IsOpen answers false
// and Close (or the destructor) frees it.
TAvResult TRtmpSession::Open(const QString& Url, const TFormat& Format,
                             const std::atomic<bool>* Cancel, std::chrono::milliseconds Timeout) {
  Close();
  F = std::make_unique<TState>();
  F->Format = Format;
  F->Cancel = Cancel;
  F->Timeout = Timeout;
  AVFormatContext* raw = nullptr;
  const QByteArray url = Url.toUtf8();
  if (avformat_alloc_output_context2(&raw, nullptr, "flv", url.constData()) < 0 || !raw)
    return TAvResult::Failure(QStringLiteral("无法建立 FLV 输出"));
  F->Output.reset(raw);
  // Installed before connecting, so that the connection itself can be cancelled or timed out.
  F->Output->interrupt_callback = {&TState::Interrupted, F.get()};
  if (TAvResult r = openVideo(); !r) return r;
  if (TAvResult r = openAudio(); !r) return r;

  AVDictionary* options = nullptr;
  // Only the streaming protocols, whatever the address tries to name.
  av_dict_set(&options, "protocol_whitelist", "rtmp,rtmps,tcp,tls", 0);
  // rw_timeout is in microseconds: 5000 ms becomes 5,000,000.
  av_dict_set_int(&options, "rw_timeout", std::int64_t(Timeout.count()) * 1000, 0);
  F->Arm();
  int ret = avio_open2(&F->Output->pb, url.constData(), AVIO_FLAG_WRITE,
                       &F->Output->interrupt_callback, &options);
  av_dict_free(&options);
  if (ret < 0) return TAvResult::Failure(QStringLiteral("无法连接推流服务器: %1").arg(AvError(ret)));
  F->Arm();
  // Needs both streams that openVideo and openAudio added; the server sees them described in this
  // header.
  ret = avformat_write_header(F->Output.get(), nullptr);
  if (ret < 0) return TAvResult::Failure(QStringLiteral("推流服务器不接受: %1").arg(AvError(ret)));
  F->HeaderWritten = true;
  return TAvResult::Success();
}

TAvResult TRtmpSession::openVideo() {
  const AVCodec* codec = avcodec_find_encoder_by_name("libx264");
  if (!codec) return TAvResult::Failure(QStringLiteral("没有 H.264 视频编码器 (libx264)"));
  F->Video.reset(avcodec_alloc_context3(codec));
  if (!F->Video) return TAvResult::Failure(QStringLiteral("内存不足"));
  AVCodecContext& c = *F->Video;
  // YUV420P needs even sizes: a width of 1281 becomes 1280. Pictures of any size are scaled to
  // this in WriteVideo.
  c.width = F->Format.Width / 2 * 2;
  c.height = F->Format.Height / 2 * 2;
  c.pix_fmt = AV_PIX_FMT_YUV420P;
  // Pts are then the milliseconds WriteVideo receives, with no conversion.
  c.time_base = AVRational{1, 1000};
  c.framerate = AVRational{F->Format.FrameRate, 1};
  c.bit_rate = F->Format.VideoBitRate;
  // A key frame every 2 s: where a player joining the stream can begin.
  c.gop_size = 2 * F->Format.FrameRate;
  // Without B-frames the encoder never reorders, so each packet's time follows the one before.
  c.max_b_frames = 0;
  // FLV carries the codec's headers once at the start, so the encoder puts them in the stream
  // parameters instead of repeating them in the packets.
  c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  // The encoder's chatter (its CPU features, its totals) is no news to the
  // user; its warnings and errors still come through.
  c.log_level_offset = AV_LOG_VERBOSE - AV_LOG_INFO;
  av_opt_set(c.priv_data, "preset", "veryfast", 0);
  av_opt_set(c.priv_data, "tune", "zerolatency", 0);
  if (int ret = avcodec_open2(&c, codec, nullptr); ret < 0)
    return TAvResult::Failure(QStringLiteral("H.264 编码器不接受此格式: %1").arg(AvError(ret)));
  F->VideoStream = avformat_new_stream(F->Output.get(), nullptr);
  if (!F->VideoStream) return TAvResult::Failure(QStringLiteral("内存不足"));
  avcodec_parameters_from_context(F->VideoStream->codecpar, &c);
  F->VideoStream->time_base = AVRational{1, 1000};
  F->Picture.reset(av_frame_alloc());
  F->Packet.reset(av_packet_alloc());
  if (!F->Picture || !F->Packet) return TAvResult::Failure(QStringLiteral("内存不足"));
  F->Picture->format = AV_PIX_FMT_YUV420P;
  F->Picture->width = c.width;
  F->Picture->height = c.height;
  if (av_frame_get_buffer(F->Picture.get(), 0) < 0) return TAvResult::Failure(QStringLiteral("内存不足"));
  return TAvResult::Success();
}

TAvResult TRtmpSession::openAudio() {
  const AVCodec* codec = avcodec_find_encoder(AV_CODEC_ID_AAC);
  if (!codec) return TAvResult::Failure(QStringLiteral("没有 AAC 音频编码器"));
  F->Audio.reset(avcodec_alloc_context3(codec));
  if (!F->Audio) return TAvResult::Failure(QStringLiteral("内存不足"));
  AVCodecContext& c = *F->Audio;
  c.sample_fmt = AV_SAMPLE_FMT_FLTP;
  c.sample_rate = F->Format.SampleRate;
  av_channel_layout_default(&c.ch_layout, F->Format.Channels);
  c.bit_rate = F->Format.AudioBitRate;
  // Pts on this time base count samples, which is what encodeAudio advances.
  c.time_base = AVRational{1, F->Format.SampleRate};
  c.flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
  if (int ret = avcodec_open2(&c, codec, nullptr); ret < 0)
    return TAvResult::Failure(QStringLiteral("AAC 编码器不接受此格式: %1").arg(AvError(ret)));
  F->AudioStream = avformat_new_stream(F->Output.get(), nullptr);
  if (!F->AudioStream) return TAvResult::Failure(QStringLiteral("内存不足"));
  avcodec_parameters_from_context(F->AudioStream->codecpar, &c);
  F->AudioStream->time_base = c.time_base;
  SwrContext* swr = nullptr;
  // Only the sample format changes, from interleaved S16 to planar float; rate and channel layout
  // stay the same.
  if (swr_alloc_set_opts2(&swr, &c.ch_layout, AV_SAMPLE_FMT_FLTP, c.sample_rate, &c.ch_layout,
                          AV_SAMPLE_FMT_S16, c.sample_rate, 0, nullptr) < 0)
    return TAvResult::Failure(QStringLiteral("无法建立音频格式转换"));
  F->Resampler.reset(swr);
  if (swr_init(swr) < 0) return TAvResult::Failure(QStringLiteral("无法建立音频格式转换"));
  // Room for four encoder frames at first; av_audio_fifo_write grows it when more is queued.
  F->Fifo.reset(av_audio_fifo_alloc(AV_SAMPLE_FMT_FLTP, F->Format.Channels, c.frame_size * 4));
  F->Sound.reset(av_frame_alloc());
  if (!F->Fifo || !F->Sound) return TAvResult::Failure(QStringLiteral("内存不足"));
  F->Sound->format = AV_SAMPLE_FMT_FLTP;
  // The encoder fixes frame_size when it is opened; each frame sent must hold exactly that many
  // samples, e.g. 1024 at 44100 Hz, about 23 ms.
  F->Sound->nb_samples = c.frame_size;
  av_channel_layout_copy(&F->Sound->ch_layout, &c.ch_layout);
  F->Sound->sample_rate = c.sample_rate;
  if (av_frame_get_buffer(F->Sound.get(), 0) < 0) return TAvResult::Failure(QStringLiteral("内存不足"));
  return TAvResult::Success();
}

// Sends every packet the encoder has ready. EAGAIN (the encoder wants more input) and EOF (flushed
// empty) both count as success.
TAvResult TRtmpSession::writePackets(bool Video) {
  AVCodecContext* codec = Video ? F->Video.get() : F->Audio.get();
  AVStream* stream = Video ? F->VideoStream : F->AudioStream;
  for (;;) {
    int ret = avcodec_receive_packet(codec, F->Packet.get());
    if (ret == AVERROR(EAGAIN) || ret == AVERROR_EOF) return TAvResult::Success();
    if (ret < 0) return TAvResult::Failure(QStringLiteral("编码失败: %1").arg(AvError(ret)));
    // The muxer may have changed the stream's time base when it wrote the header, so the times are
    // converted from the codec's.
    av_packet_rescale_ts(F->Packet.get(), codec->time_base, stream->time_base);
    F->Packet->stream_index = stream->index;
    F->Arm();
    ret = av_interleaved_write_frame(F->Output.get(), F->Packet.get());
    if (ret < 0) return TAvResult::Failure(QStringLiteral("推流中断: %1").arg(AvError(ret)));
  }
}

TAvResult TRtmpSession::WriteVideo(const QImage& Frame, std::int64_t TimeMs, bool ForceKey) {
  if (!IsOpen()) return TAvResult::Failure(QStringLiteral("没有连接推流服务器"));
  // The stream's times only go forward.
  if (TimeMs <= F->LastVideoMs) TimeMs = F->LastVideoMs + 1;
  F->LastVideoMs = TimeMs;
  // On a little-endian machine RGB32 lies in memory as B, G, R, A, which is the source format
  // given to the scaler.
  const QImage source = Frame.format() == QImage::Format_RGB32 ? Frame
                                                                 : Frame.convertToFormat(QImage::Format_RGB32);
  // The cached context is reused while the sizes stay the same and is rebuilt when the picture's
  // size changes; the release and reset keep it owned by the handle throughout.
  F->Scaler.reset(sws_getCachedContext(F->Scaler.release(), source.width(), source.height(),
                                       AV_PIX_FMT_BGRA, F->Picture->width, F->Picture->height,
                                       AV_PIX_FMT_YUV420P, SWS_BILINEAR, nullptr, nullptr, nullptr));
  // The encoder may still hold the previous picture's buffers; this gives the scaler a buffer of
  // its own to write.
  if (!F->Scaler || av_frame_make_writable(F->Picture.get()) < 0)
    return TAvResult::Failure(QStringLiteral("无法转换图像"));
  const std::uint8_t* planes[1] = {source.constBits()};
  const int strides[1] = {int(source.bytesPerLine())};
  sws_scale(F->Scaler.get(), planes, strides, 0, source.height(), F->Picture->data,
            F->Picture->linesize);
  F->Picture->pts = TimeMs;
  // NONE leaves the frame type to the encoder's own key-frame interval.
  F->Picture->pict_type = ForceKey ? AV_PICTURE_TYPE_I : AV_PICTURE_TYPE_NONE;
  if (int ret = avcodec_send_frame(F->Video.get(), F->Picture.get()); ret < 0)
    return TAvResult::Failure(QStringLiteral("编码失败: %1").arg(AvError(ret)));
  return writePackets(true);
}

TAvResult TRtmpSession::WriteAudio(const std::int16_t* Samples, int Frames, std::int64_t TimeMs) {
  if (!IsOpen()) return TAvResult::Failure(QStringLiteral("没有连接推流服务器"));
  if (Frames <= 0) return TAvResult::Success();
  // The sound's clock starts at its first block and then counts samples,
  // so that the encoder's frames follow each other without gaps.
  if (F->AudioSamples < 0) F->AudioSamples = std::max<std::int64_t>(0, TimeMs) * F->Format.SampleRate / 1000;
  std::uint8_t* out[8] = {};
  // One float plane per channel; only the first eight channels can be handed to the resampler
  // through out.
  std::vector<std::vector<float>> planes(std::size_t(F->Format.Channels), std::vector<float>(std::size_t(Frames)));
  for (int ch = 0; ch < F->Format.Channels && ch < 8; ++ch)
    out[ch] = reinterpret_cast<std::uint8_t*>(planes[std::size_t(ch)].data());
  const std::uint8_t* in[1] = {reinterpret_cast<const std::uint8_t*>(Samples)};
  const int converted = swr_convert(F->Resampler.get(), out, Frames, in, Frames);
  if (converted < 0) return TAvResult::Failure(QStringLiteral("无法转换声音"));
  if (av_audio_fifo_write(F->Fifo.get(), reinterpret_cast<void**>(out), converted) < converted)
    return TAvResult::Failure(QStringLiteral("内存不足"));
  return encodeAudio();
}

TAvResult TRtmpSession::encodeAudio() {
  const int frameSize = F->Audio->frame_size;
  // A remainder smaller than one encoder frame stays in the FIFO until the next WriteAudio adds to
  // it.
  while (av_audio_fifo_size(F->Fifo.get()) >= frameSize) {
    if (av_frame_make_writable(F->Sound.get()) < 0) return TAvResult::Failure(QStringLiteral("内存不足"));
    av_audio_fifo_read(F->Fifo.get(), reinterpret_cast<void**>(F->Sound->data), frameSize);
    F->Sound->pts = F->AudioSamples;
    F->AudioSamples += frameSize;
    if (int ret = avcodec_send_frame(F->Audio.get(), F->Sound.get()); ret < 0)
      return TAvResult::Failure(QStringLiteral("编码失败: %1").arg(AvError(ret)));
    if (TAvResult r = writePackets(false); !r) return r;
  }
  return TAvResult::Success();
}

void TRtmpSession::Close() {
  if (!F) return;
  // The end is sent when the server takes it at once; a server gone away
  // is not waited for long.
  F->Timeout = std::min(F->Timeout, std::chrono::milliseconds(1000));
  if (F->HeaderWritten) {
    // What the encoders still hold goes out, then the stream's end; a
    // server gone away ends this within the time-out.
    avcodec_send_frame(F->Video.get(), nullptr);
    writePackets(true);
    avcodec_send_frame(F->Audio.get(), nullptr);
    writePackets(false);
    F->Arm();
    av_write_trailer(F->Output.get());
  }
  if (F->Output && F->Output->pb) {
    F->Arm();
    avio_closep(&F->Output->pb);
  }
  F.reset();
}
