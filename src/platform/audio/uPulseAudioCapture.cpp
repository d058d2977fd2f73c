/*
 * Opens a PulseAudio connection, creates a 16-bit little-endian record stream and waits until it
 * is ready. It then runs the connection's main loop on a thread of its own until Stop, or until
 * the server goes away. The server's data reaches OnRead on that thread. OnRead stamps the first
 * frame of the backlog by subtracting the backlog's duration from now, and it hands each fragment,
 * or silence for a hole, to the block callback. Stop sets the flag, wakes the loop and joins the
 * thread; it then detaches the callback and releases the stream and then the connection.
 */
#include "platform/audio/uPulseAudioCapture.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/mainloop.h>
#include <pulse/stream.h>

#include <vector>

#include "platform/audio/uPulseConnection.h"

namespace {
constexpr std::chrono::milliseconds kConnectTimeout{3000};
constexpr int kFragmentMs = 20;
}  // namespace

TPulseAudioCapture::TPulseAudioCapture() = default;

TPulseAudioCapture::~TPulseAudioCapture() {
  Stop();
}

TAvResult TPulseAudioCapture::Start(int rate, int channels, TBlock onBlock, const QString& source) {
  // Only one recording at a time; a joinable thread marks the one running.
  if (FThread.joinable()) return TAvResult::Failure(QStringLiteral("录音已经在进行"));
  // Only mono and stereo are accepted; FBytesPerFrame is derived from this.
  if (rate <= 0 || channels < 1 || channels > 2)
    return TAvResult::Failure(QStringLiteral("录音格式无效"));
  FConnection = std::make_unique<TPulseConnection>();
  if (TAvResult r = FConnection->Connect(kConnectTimeout); !r) {
    FConnection.reset();
    return r;
  }
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_S16LE;
  spec.rate = static_cast<std::uint32_t>(rate);
  spec.channels = static_cast<std::uint8_t>(channels);
  FRate = rate;
  FBytesPerFrame = 2 * channels;
  FOnBlock = std::move(onBlock);
  FStream = pa_stream_new(FConnection->Context(), "Cadmyra recording", &spec, nullptr);
  if (!FStream) {
    FConnection.reset();
    return TAvResult::Failure(QStringLiteral("无法打开录音设备"));
  }
  pa_stream_set_read_callback(FStream, &TPulseAudioCapture::OnRead, this);
  pa_buffer_attr attr{};
  // -1 leaves the maximum buffer length to the server.
  attr.maxlength = static_cast<std::uint32_t>(-1);
  // fragsize asks for about 20 ms per read: at 48000 Hz stereo that is 48000 × 4 × 20 / 1000 =
  // 3840 bytes.
  attr.fragsize = static_cast<std::uint32_t>(rate * FBytesPerFrame * kFragmentMs / 1000);
  const QByteArray name = source.toUtf8();
  const int connected = pa_stream_connect_record(
      FStream, source.isEmpty() ? nullptr : name.constData(), &attr, PA_STREAM_ADJUST_LATENCY);
  // RunUntil is skipped when the connect call already failed; the predicate stops on READY or on
  // any failed or terminated state.
  const bool ready = connected == 0 && FConnection->RunUntil(
                                           [this] {
                                             const auto s = pa_stream_get_state(FStream);
                                             return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s);
                                           },
                                           kConnectTimeout);
  // A wait that ended without READY, by timeout or by failure, releases stream and connection and
  // reports the connection's last error.
  if (!ready || pa_stream_get_state(FStream) != PA_STREAM_READY) {
    const QString reason = FConnection->LastError();
    pa_stream_unref(FStream);
    FStream = nullptr;
    FConnection.reset();
    return TAvResult::Failure(QStringLiteral("无法打开录音设备: %1").arg(reason));
  }
  // FStop is cleared before the thread starts, so an earlier Stop does not end the new loop at
  // once.
  FStop = false;
  FThread = std::thread([this] { Run(); });
  return TAvResult::Success();
}

void TPulseAudioCapture::Run() {
  while (!FStop.load()) {
    FConnection->Iterate(std::chrono::milliseconds(50));
    if (!FConnection->IsReady()) break;  // server gone: nothing more will come
  }
}

void TPulseAudioCapture::OnRead(pa_stream* stream, std::size_t, void* userdata) {
  auto* self = static_cast<TPulseAudioCapture*>(userdata);
  // Everything readable now was captured by now: the first sample is that
  // much older, and the rest follows it without a break. Stamping each
  // piece by the time it is read would make the pieces of a backlog look
  // later than they are.
  const std::size_t readable = pa_stream_readable_size(stream);
  // -1 is the error value of pa_stream_readable_size; in both cases there is nothing to stamp.
  if (readable == static_cast<std::size_t>(-1) || readable == 0) return;
  // Converts frames to clock time: 960 frames at 48000 Hz give 960 × 1000000 / 48000 = 20000 µs.
  const auto frameTime = [self](std::int64_t frames) {
    return std::chrono::duration_cast<TClock::duration>(
        std::chrono::microseconds(frames * 1000000 / self->FRate));
  };
  const TClock::time_point first =
      TClock::now() - frameTime(static_cast<std::int64_t>(readable / self->FBytesPerFrame));
  // done counts the frames already handed on, so each block is stamped first plus their duration.
  std::int64_t done = 0;
  const void* data = nullptr;
  std::size_t bytes = 0;
  while (pa_stream_readable_size(stream) > 0) {
    // A failed or empty peek ends this call without dropping anything.
    if (pa_stream_peek(stream, &data, &bytes) < 0 || bytes == 0) return;
    const int frames = static_cast<int>(bytes / self->FBytesPerFrame);
    if (self->FOnBlock && frames > 0) {
      if (data) {
        self->FOnBlock(static_cast<const std::int16_t*>(data), frames, first + frameTime(done));
      } else {
        // A hole: the server had nothing for this stretch. Silence keeps the
        // samples that follow at their place.
        const std::vector<std::int16_t> silence(bytes / sizeof(std::int16_t), 0);
        self->FOnBlock(silence.data(), frames, first + frameTime(done));
      }
    }
    done += frames;
    // Dropped even when no block was handed on, so the next peek moves to the following fragment.
    pa_stream_drop(stream);
  }
}

void TPulseAudioCapture::Stop() {
  if (FThread.joinable()) {
    FStop = true;
    // Wakes the loop out of its wait, so the thread sees FStop without waiting out its timeout.
    pa_mainloop_wakeup(FConnection->Loop());
    FThread.join();
  }
  if (FStream) {
    // The read callback is detached before the stream is released, so nothing calls back into this
    // object afterwards.
    pa_stream_set_read_callback(FStream, nullptr, nullptr);
    pa_stream_disconnect(FStream);
    pa_stream_unref(FStream);
    FStream = nullptr;
  }
  // The connection goes last, after the stream that was created on its context.
  FConnection.reset();
}
