#include "platform/av/uAvPlaySession.h"

#include <algorithm>
#include <climits>
#include <thread>

#include "platform/audio/uPulseAudioPlayback.h"
#include "platform/av/uFrameCanvasPool.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
#include <libswscale/swscale.h>
}

namespace {

using TClock = std::chrono::steady_clock;
using std::chrono::microseconds;
using std::chrono::milliseconds;

// Sound goes out as 16-bit stereo at the usual rate of sound cards; the
// server converts further when it must.
constexpr int kRate = 48000;
constexpr int kChannels = 2;
constexpr milliseconds kSoundBuffer{150};
constexpr milliseconds kSoundConnectTimeout{2000};
// How far ahead the thread decodes: a few pictures (each a whole image)
// and some sound, more of either only while the other is short.
constexpr std::size_t kPicturesLow = 3;
constexpr std::size_t kPicturesMost = 8;
constexpr std::int64_t kSoundLowUs = 300000;
constexpr std::int64_t kSoundMostUs = 2000000;
// Without sound or pictures, packets are read this far ahead of the clock.
constexpr std::int64_t kReadAheadUs = 200000;
// The clock follows the sound only while sound keeps being written: a
// stream that ran dry (the sound track ended before the picture, a gap)
// would hold the clock still.
constexpr milliseconds kSoundFlowing{300};
constexpr milliseconds kSoundStartPatience{500};
// A live stream's times may jump (a restarted stream, a long stall): a
// picture further ahead than this moves the clock to it.
constexpr std::int64_t kJumpUs = 2000000;
constexpr std::int64_t kNoOrigin = INT64_MIN;

TAvCodecContextPtr OpenDecoder(AVStream* Stream) {
  const AVCodec* codec = avcodec_find_decoder(Stream->codecpar->codec_id);
  if (!codec) return nullptr;
  TAvCodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), Stream->codecpar) < 0 ||
      avcodec_open2(context.get(), codec, nullptr) < 0)
    return nullptr;
  return context;
}

QString AvError(int Code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(Code, text, sizeof(text));
  return QString::fromUtf8(text);
}

}  // namespace

// Ends blocking opens and reads once a stop is asked, or once a stream has
// been silent for longer than the player's patience.
struct TAvPlaySession::TInterrupt {
  std::stop_token Stop;
  TClock::time_point Deadline;
  static int Check(void* Self) {
    auto* me = static_cast<TInterrupt*>(Self);
    return me->Stop.stop_requested() || TClock::now() > me->Deadline ? 1 : 0;
  }
};

TAvPlaySession::TAvPlaySession(std::stop_token Stop, TAvPlayShared& Shared, TFrameCanvasPool& Pool,
                               TOnFrame OnFrame, milliseconds Patience)
    : FStop(Stop),
      FShared(Shared),
      FPool(Pool),
      FOnFrame(std::move(OnFrame)),
      FPatience(std::max(Patience, milliseconds(1000))),
      FInterrupt(std::make_unique<TInterrupt>(TInterrupt{Stop, TClock::now() + FPatience})),
      FPacket(av_packet_alloc()),
      FFrame(av_frame_alloc()),
      FOriginUs(kNoOrigin) {}

TAvPlaySession::~TAvPlaySession() = default;

bool TAvPlaySession::IsLiveUrl(const QString& Url) {
  const QString scheme = Url.section(QStringLiteral("://"), 0, 0).toLower();
  if (scheme == Url.toLower()) return false;
  static const QStringList live = {"mms",   "mmsh", "mmst", "rtsp", "rtmp",
                                   "rtmps", "udp",  "rtp",  "srt",  "tcp"};
  return live.contains(scheme);
}

QString TAvPlaySession::Open(const QString& Url) {
  // Not owned until it is open: avformat_open_input frees it when it fails.
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return QStringLiteral("内存不足");
  raw->interrupt_callback = {&TInterrupt::Check, FInterrupt.get()};
  FInterrupt->Deadline = TClock::now() + FPatience;
  const QByteArray url = Url.toUtf8();
  AVDictionary* options = nullptr;
  for (const auto& [key, value] : FOpenOptions)
    av_dict_set(&options, key.constData(), value.constData(), 0);
  const int opened = avformat_open_input(&raw, url.constData(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) return QStringLiteral("无法打开 %1: %2").arg(Url, AvError(opened));
  FFormat.reset(raw);
  FInterrupt->Deadline = TClock::now() + FPatience;
  if (int r = avformat_find_stream_info(FFormat.get(), nullptr); r < 0)
    return QStringLiteral("无法读取 %1: %2").arg(Url, AvError(r));

  FLive = IsLiveUrl(Url) || FFormat->duration == AV_NOPTS_VALUE || FFormat->duration <= 0;
  if (!FLive && FFormat->start_time != AV_NOPTS_VALUE) FOriginUs = FFormat->start_time;
  FVideoIndex = av_find_best_stream(FFormat.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  // A music file's cover picture is no video.
  if (FVideoIndex >= 0 &&
      (FFormat->streams[FVideoIndex]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0)
    FVideoIndex = -1;
  FAudioIndex = av_find_best_stream(FFormat.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  if (FVideoIndex >= 0) FVideo = OpenDecoder(FFormat->streams[FVideoIndex]);
  if (FAudioIndex >= 0) FAudio = OpenDecoder(FFormat->streams[FAudioIndex]);
  if (!FVideo && !FAudio) return QStringLiteral("%1 里没有能播放的图像或声音").arg(Url);
  if (FVideo) {
    const AVRational rate = FFormat->streams[FVideoIndex]->avg_frame_rate;
    if (rate.num > 0 && rate.den > 0) FPictureStepUs = av_rescale(1000000, rate.den, rate.num);
  }

  const bool seekable =
      FFormat->pb && (FFormat->pb->seekable & AVIO_SEEKABLE_NORMAL) != 0 && !FLive;
  FShared.DurationMs = FLive ? -1 : FFormat->duration / 1000;
  FShared.Seekable = seekable;
  return {};
}

void TAvPlaySession::OpenSound() {
  if (!FAudio) return;
  AVChannelLayout in{};
  if (FAudio->ch_layout.order == AV_CHANNEL_ORDER_UNSPEC)
    av_channel_layout_default(&in, FAudio->ch_layout.nb_channels);
  else
    av_channel_layout_copy(&in, &FAudio->ch_layout);
  AVChannelLayout stereo = AV_CHANNEL_LAYOUT_STEREO;
  SwrContext* swr = nullptr;
  const bool made = swr_alloc_set_opts2(&swr, &stereo, AV_SAMPLE_FMT_S16, kRate, &in,
                                        FAudio->sample_fmt, FAudio->sample_rate, 0, nullptr) == 0;
  av_channel_layout_uninit(&in);
  TSwrContextPtr converter(swr);
  if (!made || swr_init(converter.get()) != 0) return;
  // Without a sound server the picture still plays, on the steady clock.
  auto speaker = std::make_unique<TPulseAudioPlayback>();
  FGainHere = FShared.GainDb;
  speaker->SetGainDb(FGainHere);
  if (!speaker->Open(kRate, kChannels, FShared.Volume, FShared.Mute, kSoundBuffer,
                     kSoundConnectTimeout))
    return;
  FResampler = std::move(converter);
  FSpeaker = std::move(speaker);
  FVolumeHere = FShared.Volume;
  FMuteHere = FShared.Mute;
  FCentiDbHere = FShared.VolumeCentiDb;
  // Set before any sound is written, so nothing is heard at the other volume.
  if (FCentiDbHere != TAvPlayShared::kVolumeByPercent) FSpeaker->SetVolumeCentiDb(FCentiDbHere);
  FShared.SoundServerIndex = FSpeaker->ServerIndex();
  FShared.SoundOutput = true;
}

QString TAvPlaySession::Run(const QString& Url) {
  if (QString error = Open(Url); !error.isEmpty()) return error;
  OpenSound();
  FLastWrite = TClock::now();
  while (!FStop.stop_requested()) {
    ApplyRequests();
    if (FPausedHere && !FLive) {
      // Paused: nothing moves, except the one picture a seek brings.
      if (FShowOne) {
        for (int reads = 0; reads < 16 && FPictures.empty() && !FEof; ++reads)
          if (QString error = ReadPacket(); !error.isEmpty()) return error;
        if (!FPictures.empty()) {
          FClock.Start(FPictures.front().Us, TClock::now());
          Present(FPictures.front());
          FPictures.pop_front();
          FShowOne = false;
        } else if (FEof || !FVideo) {
          FShowOne = false;
        }
        TellPosition();
        continue;
      }
      Wait(milliseconds(20));
      continue;
    }
    for (int reads = 0; reads < 16 && WantsMore() && !FStop.stop_requested(); ++reads)
      if (QString error = ReadPacket(); !error.isEmpty()) return error;
    if (FPausedHere) {
      // A live stream goes on while paused; what arrives meanwhile is let go.
      Discard();
      if (FEof) break;
      continue;
    }
    FeedSound();
    StartClockWhenReady();
    FollowSound();
    PresentDue();
    TellPosition();
    if (IsFinished()) {
      // The bar ends at the media's end, not at its last picture.
      if (FShared.DurationMs > 0) FShared.PositionMs = FShared.DurationMs.load();
      break;
    }
    Wait(WantsMore() ? microseconds(0) : NextDue());
  }
  return {};
}

void TAvPlaySession::ApplyRequests() {
  const auto now = TClock::now();
  if (const bool paused = FShared.Paused; paused != FPausedHere) {
    FPausedHere = paused;
    FClock.SetPaused(paused, now);
    if (FSpeaker) FSpeaker->SetCorked(paused);
    if (!paused && FLive) {
      // Back to what the stream shows now, not where it was left.
      FClock.Reset(FClock.Now(now));
      if (FSpeaker) FSpeaker->Flush();
      FWrittenEndUs = -1;
    }
    FLastWrite = now;
  }
  // The asked position is cleared only once the seek has told its own, so
  // the owner never reads the position from before it.
  if (std::int64_t seek = FShared.SeekMs; seek >= 0) {
    if (FShared.Seekable) SeekTo(seek);
    FShared.SeekMs.compare_exchange_strong(seek, -1);
  }
  if (FSpeaker) {
    const int centiDb = FShared.VolumeCentiDb;
    const int volume = FShared.Volume;
    if (centiDb != FCentiDbHere ||
        (centiDb == TAvPlayShared::kVolumeByPercent && volume != FVolumeHere)) {
      FCentiDbHere = centiDb;
      FVolumeHere = volume;
      if (centiDb != TAvPlayShared::kVolumeByPercent)
        FSpeaker->SetVolumeCentiDb(centiDb);
      else
        FSpeaker->SetVolume(volume);
    }
    if (const double gain = FShared.GainDb; gain != FGainHere) {
      FGainHere = gain;
      FSpeaker->SetGainDb(gain);
    }
    if (const bool mute = FShared.Mute; mute != FMuteHere) {
      FMuteHere = mute;
      FSpeaker->SetMute(mute);
    }
  }
}

void TAvPlaySession::SeekTo(std::int64_t Ms) {
  const std::int64_t duration = FShared.DurationMs;
  Ms = std::clamp<std::int64_t>(Ms, 0, std::max<std::int64_t>(duration, 0));
  const std::int64_t target = (FOriginUs == kNoOrigin ? 0 : FOriginUs) + Ms * 1000;
  FInterrupt->Deadline = TClock::now() + FPatience;
  // To the key picture at or before the target; what lies between is
  // decoded and let go.
  int r = avformat_seek_file(FFormat.get(), -1, INT64_MIN, target, target, 0);
  if (r < 0) r = av_seek_frame(FFormat.get(), -1, target, AVSEEK_FLAG_BACKWARD);
  if (r < 0) return;
  for (AVCodecContext* codec : {FVideo.get(), FAudio.get()})
    if (codec) avcodec_flush_buffers(codec);
  FPictures.clear();
  FPending.clear();
  FPendingRead = 0;
  if (FSpeaker) FSpeaker->Flush();
  FWrittenEndUs = -1;
  FLastPictureUs = -1;
  FEof = false;
  FSeekTargetUs = Ms * 1000;
  FClock.Reset(Ms * 1000);
  FShared.PositionMs = Ms;
  if (FPausedHere) FShowOne = true;
}

bool TAvPlaySession::WantsMore() const {
  if (FEof) return false;
  const std::size_t pictures = FPictures.size();
  const std::int64_t sound = PendingUs();
  if (FSpeaker && sound >= kSoundMostUs) return false;
  const bool soundLow = FSpeaker && sound < kSoundLowUs;
  if (FVideo && pictures >= kPicturesMost) return soundLow && pictures < 2 * kPicturesMost;
  if (FVideo && pictures < kPicturesLow) return true;
  if (soundLow) return true;
  if (!FVideo && !FSpeaker)
    return !FClock.IsStarted() || FLastPacketUs <= FClock.Now(TClock::now()) + kReadAheadUs;
  return false;
}

QString TAvPlaySession::ReadPacket() {
  FInterrupt->Deadline = TClock::now() + FPatience;
  const int r = av_read_frame(FFormat.get(), FPacket.get());
  if (r == AVERROR(EAGAIN)) {
    std::this_thread::sleep_for(milliseconds(5));
    return {};
  }
  if (r < 0) {
    if (FStop.stop_requested()) return {};
    if (r != AVERROR_EOF && !(FFormat->pb && avio_feof(FFormat->pb)))
      return QStringLiteral("读取出错: %1").arg(AvError(r));
    FEof = true;
    // What the decoders still hold comes out now.
    if (FVideo && avcodec_send_packet(FVideo.get(), nullptr) >= 0) ReceiveVideo();
    if (FAudio && avcodec_send_packet(FAudio.get(), nullptr) >= 0) ReceiveAudio();
    return {};
  }
  const int index = FPacket->stream_index;
  if ((index == FVideoIndex || index == FAudioIndex) && FPacket->pts != AV_NOPTS_VALUE) {
    const AVStream* stream = FFormat->streams[index];
    const std::int64_t start = ToUs(FPacket->pts, stream);
    FLastPacketUs = start;
    FEndUs =
        std::max(FEndUs, start + av_rescale_q(FPacket->duration, stream->time_base, {1, 1000000}));
    if (!FVideo && !FSpeaker && !FClock.IsStarted()) FClock.Start(start, TClock::now());
  }
  if (index == FVideoIndex && FVideo) {
    if (avcodec_send_packet(FVideo.get(), FPacket.get()) >= 0) ReceiveVideo();
  } else if (index == FAudioIndex && FAudio && FSpeaker) {
    if (avcodec_send_packet(FAudio.get(), FPacket.get()) >= 0) ReceiveAudio();
  }
  av_packet_unref(FPacket.get());
  return {};
}

std::int64_t TAvPlaySession::ToUs(std::int64_t Timestamp, const AVStream* Stream) {
  const std::int64_t us = av_rescale_q(Timestamp, Stream->time_base, {1, 1000000});
  if (FOriginUs == kNoOrigin) FOriginUs = us;
  return us - FOriginUs;
}

void TAvPlaySession::ReceiveVideo() {
  const AVStream* stream = FFormat->streams[FVideoIndex];
  while (avcodec_receive_frame(FVideo.get(), FFrame.get()) == 0) {
    const std::int64_t ts = FFrame->best_effort_timestamp;
    const std::int64_t us = ts != AV_NOPTS_VALUE ? ToUs(ts, stream)
                            : FLastPictureUs < 0 ? FSeekTargetUs
                                                 : FLastPictureUs + FPictureStepUs;
    FLastPictureUs = us;
    FEndUs = std::max(FEndUs, us + FPictureStepUs);
    // Before a seek's target: the picture that covers the target stays.
    if (us + FPictureStepUs <= FSeekTargetUs) {
      av_frame_unref(FFrame.get());
      continue;
    }
    // Not swscale's fast YUV to RGB path: it leaves the last columns of a
    // picture whose width is no multiple of 8 unwritten (550, the default
    // video width, shows a stripe of old pixels at the right).
    FScaler.reset(sws_getCachedContext(FScaler.release(), FFrame->width, FFrame->height,
                                       static_cast<AVPixelFormat>(FFrame->format), FFrame->width,
                                       FFrame->height, AV_PIX_FMT_BGRA,
                                       SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
    QImage image = FPool.Acquire(QSize(FFrame->width, FFrame->height));
    if (FScaler && !image.isNull()) {
      std::uint8_t* planes[1] = {image.bits()};
      const int strides[1] = {static_cast<int>(image.bytesPerLine())};
      sws_scale(FScaler.get(), FFrame->data, FFrame->linesize, 0, FFrame->height, planes, strides);
      FPictures.push_back({std::move(image), us});
    }
    av_frame_unref(FFrame.get());
  }
}

void TAvPlaySession::ReceiveAudio() {
  const AVStream* stream = FFormat->streams[FAudioIndex];
  std::vector<std::int16_t> converted;
  while (avcodec_receive_frame(FAudio.get(), FFrame.get()) == 0) {
    const std::int64_t ts = FFrame->best_effort_timestamp;
    const std::int64_t pendingEnd = FPendingStartUs + PendingUs();
    const std::int64_t us = ts != AV_NOPTS_VALUE ? ToUs(ts, stream) : pendingEnd;
    const std::int64_t length =
        FFrame->sample_rate > 0 ? std::int64_t(FFrame->nb_samples) * 1000000 / FFrame->sample_rate
                                : 0;
    FEndUs = std::max(FEndUs, us + length);
    if (us + length <= FSeekTargetUs) {
      av_frame_unref(FFrame.get());
      continue;
    }
    const int room = swr_get_out_samples(FResampler.get(), FFrame->nb_samples);
    converted.resize(static_cast<std::size_t>(std::max(room, 0)) * kChannels);
    auto* target = reinterpret_cast<std::uint8_t*>(converted.data());
    const int got =
        swr_convert(FResampler.get(), &target, room,
                    const_cast<const std::uint8_t**>(FFrame->extended_data), FFrame->nb_samples);
    av_frame_unref(FFrame.get());
    if (got <= 0) continue;
    if (PendingUs() == 0) {
      FPending.clear();
      FPendingRead = 0;
      FPendingStartUs = us;
    }
    FPending.insert(FPending.end(), converted.begin(), converted.begin() + got * kChannels);
  }
}

std::int64_t TAvPlaySession::PendingUs() const {
  const std::size_t frames = (FPending.size() - FPendingRead) / kChannels;
  return static_cast<std::int64_t>(frames) * 1000000 / kRate;
}

void TAvPlaySession::FeedSound() {
  if (!FSpeaker) return;
  if (!FSpeaker->IsGood()) {
    // The sound server went away: the picture goes on by the steady clock.
    FSpeaker.reset();
    FShared.SoundOutput = false;
    FShared.SoundServerIndex = -1;
    return;
  }
  const int pending = static_cast<int>((FPending.size() - FPendingRead) / kChannels);
  const int frames = std::min(FSpeaker->WritableFrames(), pending);
  if (frames <= 0) return;
  if (FWrittenEndUs < 0) FSoundStartUs = FPendingStartUs;
  if (!FSpeaker->Write(FPending.data() + FPendingRead, frames)) return;
  FPendingRead += static_cast<std::size_t>(frames) * kChannels;
  FPendingStartUs += std::int64_t(frames) * 1000000 / kRate;
  FWrittenEndUs = FPendingStartUs;
  FLastWrite = TClock::now();
  // Drop what is written once it is the larger part, not at every write.
  if (FPendingRead > FPending.size() / 2) {
    FPending.erase(FPending.begin(), FPending.begin() + static_cast<std::ptrdiff_t>(FPendingRead));
    FPendingRead = 0;
  }
}

std::optional<std::int64_t> TAvPlaySession::SoundNowUs() const {
  if (!FSpeaker || FWrittenEndUs < 0 || !FSpeaker->IsPlaying()) return std::nullopt;
  if (TClock::now() - FLastWrite > kSoundFlowing) return std::nullopt;
  const std::optional<microseconds> latency = FSpeaker->Latency();
  if (!latency || latency->count() < 0) return std::nullopt;
  return FWrittenEndUs - latency->count();
}

void TAvPlaySession::StartClockWhenReady() {
  if (FClock.IsStarted()) return;
  const auto now = TClock::now();
  // With sound, the clock starts when the sound is heard.
  if (const std::optional<std::int64_t> sound = SoundNowUs()) {
    FClock.Start(*sound, now);
    return;
  }
  if (!FVideo) return;
  if (FPictures.empty()) {
    FFirstPictureSince.reset();
    return;
  }
  if (!FFirstPictureSince) FFirstPictureSince = now;
  // Without sound to wait for, at once; a sound that does not begin does
  // not hold the picture for long.
  const bool waitForSound = FSpeaker && !FEof && FPictures.size() < kPicturesMost &&
                            now - *FFirstPictureSince < kSoundStartPatience;
  if (!waitForSound) FClock.Start(FPictures.front().Us, now);
}

void TAvPlaySession::FollowSound() {
  if (!FClock.IsStarted()) return;
  if (const std::optional<std::int64_t> sound = SoundNowUs())
    FClock.FollowSound(*sound, TClock::now());
}

void TAvPlaySession::PresentDue() {
  if (!FClock.IsStarted() || FPictures.empty()) return;
  const auto now = TClock::now();
  std::int64_t clock = FClock.Now(now);
  if (FLive && FPictures.front().Us > clock + kJumpUs) {
    FClock.Start(FPictures.front().Us, now);
    clock = FPictures.front().Us;
  }
  // Late: only the newest picture that is due is shown.
  while (FPictures.size() >= 2 && FPictures[1].Us <= clock) {
    FPictures.pop_front();
    ++FShared.FramesDropped;
  }
  if (FPictures.front().Us <= clock) {
    Present(FPictures.front());
    FPictures.pop_front();
  }
}

void TAvPlaySession::Present(TPicture& Picture) {
  // A player being stopped hands nothing more over.
  if (FOnFrame && !FStop.stop_requested()) FOnFrame(Picture.Image, Picture.Us / 1000);
  ++FShared.FramesShown;
}

void TAvPlaySession::TellPosition() {
  if (FShared.SeekMs >= 0) return;  // the owner answers the asked position meanwhile
  std::int64_t ms = FClock.Now(TClock::now()) / 1000;
  const std::int64_t duration = FShared.DurationMs;
  if (duration > 0) ms = std::min(ms, duration);
  FShared.PositionMs = std::max<std::int64_t>(ms, 0);
}

bool TAvPlaySession::IsFinished() {
  if (!FEof || !FPictures.empty() || PendingUs() > 0) return false;
  if (FSpeaker && FWrittenEndUs >= 0) {
    FSpeaker->Drain();
    if (!FSpeaker->IsDrained()) return false;
  }
  return !FClock.IsStarted() || FClock.Now(TClock::now()) >= FEndUs;
}

void TAvPlaySession::Discard() {
  FPictures.clear();
  FPending.clear();
  FPendingRead = 0;
}

microseconds TAvPlaySession::NextDue() const {
  microseconds wait = milliseconds(10);
  if (FClock.IsStarted() && !FPictures.empty()) {
    const std::int64_t due = FPictures.front().Us - FClock.Now(TClock::now());
    wait = std::clamp(microseconds(due), microseconds(0), wait);
  }
  return wait;
}

void TAvPlaySession::Wait(microseconds Longest) {
  if (FSpeaker)
    FSpeaker->Iterate(Longest);
  else if (Longest.count() > 0)
    std::this_thread::sleep_for(Longest);
}
