#include "platform/av/uAvPlayerCore.h"

#include <pulse/error.h>
#include <pulse/simple.h>

#include <chrono>
#include <memory>
#include <vector>

#include "platform/av/uAvHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libavutil/opt.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

using TClock = std::chrono::steady_clock;

struct TPulseFree {
  void operator()(pa_simple* s) const { pa_simple_free(s); }
};

// Ends blocking opens and reads once a stop is asked, or once a stream has
// been silent for longer than its buffering time.
struct TInterrupt {
  std::stop_token Stop;
  TClock::time_point Deadline;
  static int Check(void* self) {
    auto* me = static_cast<TInterrupt*>(self);
    return me->Stop.stop_requested() || TClock::now() > me->Deadline ? 1 : 0;
  }
};

TAvCodecContextPtr OpenDecoder(AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  TAvCodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0 ||
      avcodec_open2(context.get(), codec, nullptr) < 0)
    return nullptr;
  return context;
}

QString AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return QString::fromUtf8(text);
}

}  // namespace

TAvPlayerCore::~TAvPlayerCore() {
  Stop();
}

QString TAvPlayerCore::PlayableUrl(const QString& Url) {
  const QString trimmed = Url.trimmed();
  if (trimmed.startsWith(QLatin1String("mms://"), Qt::CaseInsensitive))
    return QStringLiteral("mmsh://") + trimmed.mid(6);
  return trimmed;
}

void TAvPlayerCore::Play(const QString& Url, const TOptions& Options, TOnFrame OnFrame,
                         TOnEnd OnEnd) {
  Stop();
  FPlaying = true;
  FThread = std::jthread([this, Url, Options, OnFrame = std::move(OnFrame),
                          OnEnd = std::move(OnEnd)](std::stop_token stop) mutable {
    Run(stop, Url, Options, std::move(OnFrame), std::move(OnEnd));
  });
}

void TAvPlayerCore::Stop() {
  if (FThread.joinable()) {
    FThread.request_stop();
    FThread.join();
  }
  FPlaying = false;
}

void TAvPlayerCore::Run(std::stop_token Stop, QString Url, TOptions Options, TOnFrame OnFrame,
                        TOnEnd OnEnd) {
  QString error;
  const auto finish = [&] {
    FPlaying = false;
    if (OnEnd && !Stop.stop_requested()) OnEnd(error);
  };
  const std::chrono::milliseconds patience(std::max(Options.BufferingTimeMs, 1000));
  TInterrupt interrupt{Stop, TClock::now() + patience};

  // Not owned until it is open: avformat_open_input frees it when it fails.
  AVFormatContext* raw = avformat_alloc_context();
  raw->interrupt_callback = {&TInterrupt::Check, &interrupt};
  const QByteArray url = PlayableUrl(Url).toUtf8();
  if (int r = avformat_open_input(&raw, url.constData(), nullptr, nullptr); r < 0) {
    error = QStringLiteral("cannot open %1: %2").arg(Url, AvError(r));
    return finish();
  }
  TAvInputFormatPtr format(raw);
  interrupt.Deadline = TClock::now() + patience;
  if (int r = avformat_find_stream_info(format.get(), nullptr); r < 0) {
    error = QStringLiteral("cannot read %1: %2").arg(Url, AvError(r));
    return finish();
  }
  const int videoIndex = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  const int audioIndex =
      Options.Mute ? -1 : av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  TAvCodecContextPtr video = videoIndex >= 0 ? OpenDecoder(format->streams[videoIndex]) : nullptr;
  TAvCodecContextPtr audio = audioIndex >= 0 ? OpenDecoder(format->streams[audioIndex]) : nullptr;
  if (!video && !audio) {
    error = QStringLiteral("%1 holds nothing this player can decode").arg(Url);
    return finish();
  }

  // Sound: 16-bit stereo at 44.1 kHz; without a sound server the video
  // still plays.
  constexpr int kRate = 44100;
  std::unique_ptr<pa_simple, TPulseFree> speaker;
  TSwrContextPtr resampler;
  if (audio) {
    AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
    SwrContext* swr = nullptr;
    const bool made =
        swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, kRate, &audio->ch_layout,
                            audio->sample_fmt, audio->sample_rate, 0, nullptr) == 0;
    TSwrContextPtr converter(swr);
    if (made && swr_init(converter.get()) == 0) {
      resampler = std::move(converter);
      const pa_sample_spec spec{PA_SAMPLE_S16LE, kRate, 2};
      int pulseError = 0;
      speaker.reset(pa_simple_new(nullptr, "Cadmyra", PA_STREAM_PLAYBACK, nullptr, "playback",
                                  &spec, nullptr, nullptr, &pulseError));
    }
  }

  TAvPacketPtr packet(av_packet_alloc());
  TAvFramePtr frame(av_frame_alloc());
  TSwsContextPtr scaler;
  const bool live = url.startsWith("mmsh:") || url.startsWith("http:") || url.startsWith("rtsp:");
  TClock::time_point start;
  bool started = false;
  std::vector<std::int16_t> sound;

  auto present = [&](AVCodecContext* codec, int streamIndex) {
    while (!Stop.stop_requested() && avcodec_receive_frame(codec, frame.get()) == 0) {
      const AVRational base = format->streams[streamIndex]->time_base;
      const std::int64_t pts = frame->best_effort_timestamp == AV_NOPTS_VALUE
                                   ? 0
                                   : av_rescale_q(frame->best_effort_timestamp, base, {1, 1000});
      if (!started) {
        start = TClock::now() - std::chrono::milliseconds(pts);
        started = true;
      }
      if (codec == audio.get()) {
        if (!speaker) continue;
        const int out = swr_get_out_samples(resampler.get(), frame->nb_samples);
        sound.resize(static_cast<std::size_t>(std::max(out, 0)) * 2);
        auto* target = reinterpret_cast<std::uint8_t*>(sound.data());
        const int got =
            swr_convert(resampler.get(), &target, out,
                        const_cast<const std::uint8_t**>(frame->extended_data), frame->nb_samples);
        if (got <= 0) continue;
        const double gain = Options.Volume / 100.0;
        for (int i = 0; i < got * 2; ++i) sound[i] = static_cast<std::int16_t>(sound[i] * gain);
        int pulseError = 0;
        if (pa_simple_write(speaker.get(), sound.data(), static_cast<std::size_t>(got) * 4,
                            &pulseError) < 0)
          speaker.reset();
        continue;
      }
      // Files are paced by their own clock; a live stream shows what arrives.
      if (!live) {
        const auto due = start + std::chrono::milliseconds(pts);
        while (!Stop.stop_requested() && TClock::now() < due)
          std::this_thread::sleep_for(
              std::min<TClock::duration>(due - TClock::now(), std::chrono::milliseconds(20)));
      }
      scaler.reset(sws_getCachedContext(
          scaler.release(), frame->width, frame->height, static_cast<AVPixelFormat>(frame->format),
          frame->width, frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR, nullptr, nullptr, nullptr));
      if (!scaler) continue;
      QImage image(frame->width, frame->height, QImage::Format_RGB32);
      std::uint8_t* planes[1] = {image.bits()};
      const int strides[1] = {static_cast<int>(image.bytesPerLine())};
      sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
      if (OnFrame) OnFrame(image, pts);
    }
  };

  while (!Stop.stop_requested()) {
    interrupt.Deadline = TClock::now() + patience;
    const int r = av_read_frame(format.get(), packet.get());
    if (r < 0) {
      if (r != AVERROR_EOF && !Stop.stop_requested()) error = AvError(r);
      break;
    }
    AVCodecContext* codec = packet->stream_index == videoIndex   ? video.get()
                            : packet->stream_index == audioIndex ? audio.get()
                                                                 : nullptr;
    if (codec && avcodec_send_packet(codec, packet.get()) >= 0)
      present(codec, packet->stream_index);
    av_packet_unref(packet.get());
  }
  for (auto* codec : {video.get(), audio.get()}) {
    if (!codec || Stop.stop_requested()) continue;
    avcodec_send_packet(codec, nullptr);
    present(codec, codec == video.get() ? videoIndex : audioIndex);
  }
  if (speaker && !Stop.stop_requested()) {
    int pulseError = 0;
    pa_simple_drain(speaker.get(), &pulseError);
  }
  finish();
}
