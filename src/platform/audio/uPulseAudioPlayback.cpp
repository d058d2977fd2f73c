/*
 * Plays interleaved 16-bit samples through a PulseAudio playback stream. The caller drives the
 * stream's main loop by calling Iterate; nothing here runs on a thread of its own. Open connects,
 * sets a short target buffer and the starting volume and mute, and waits until the stream is
 * ready. After that, each call checks IsGood first and otherwise does nothing or gives an empty
 * answer. Volume is kept as a percentage combined with a gain in dB. Volume, mute, cork and flush
 * requests are sent without waiting for a reply. Drain records its completion in FDrained, and a
 * Write or Flush cancels a pending drain.
 */
#include "platform/audio/uPulseAudioPlayback.h"

#include <pulse/context.h>
#include <pulse/error.h>
#include <pulse/introspect.h>
#include <pulse/operation.h>
#include <pulse/stream.h>
#include <pulse/volume.h>

#include <algorithm>

#include "platform/audio/uPulseConnection.h"

namespace {

pa_volume_t ServerVolume(int Volume, double GainDb) {
  // The percentage is clamped to 0–100 and scaled linearly: 50 gives half of PA_VOLUME_NORM, and a
  // gain of -6 dB then scales that down further.
  const int percent = std::clamp(Volume, 0, 100);
  const auto volume =
      static_cast<pa_volume_t>(static_cast<std::int64_t>(PA_VOLUME_NORM) * percent / 100);
  if (GainDb == 0.0) return volume;
  // pa_sw_volume_from_dB gives silence for minus infinity; a gain above 0 dB
  // is not ours to give.
  return pa_sw_volume_multiply(volume, pa_sw_volume_from_dB(std::min(GainDb, 0.0)));
}

// The server answers volume and mute changes later; nobody waits for it.
void Forget(pa_operation* Operation) {
  if (Operation) pa_operation_unref(Operation);
}

}  // namespace

TPulseAudioPlayback::TPulseAudioPlayback() = default;

TPulseAudioPlayback::~TPulseAudioPlayback() {
  Close();
}

TAvResult TPulseAudioPlayback::Open(int Rate, int Channels, int Volume, bool Mute,
                                    std::chrono::milliseconds BufferTime,
                                    std::chrono::milliseconds Timeout) {
  // A second Open starts from nothing: the former stream and connection are closed first.
  Close();
  if (Rate <= 0 || Channels < 1 || Channels > 2)
    return TAvResult::Failure(QStringLiteral("放音格式无效"));
  FConnection = std::make_unique<TPulseConnection>();
  if (TAvResult r = FConnection->Connect(Timeout); !r) {
    FConnection.reset();
    return r;
  }
  pa_sample_spec spec{};
  spec.format = PA_SAMPLE_S16LE;
  spec.rate = static_cast<std::uint32_t>(Rate);
  spec.channels = static_cast<std::uint8_t>(Channels);
  FChannels = Channels;
  FBytesPerFrame = 2 * Channels;
  FStream = pa_stream_new(FConnection->Context(), "Cadmyra playback", &spec, nullptr);
  if (!FStream) {
    FConnection.reset();
    return TAvResult::Failure(QStringLiteral("无法打开放音设备"));
  }
  // A short buffer keeps the picture close to the sound and lets a pause
  // or a seek be heard at once; the clock reads the real latency anyway.
  pa_buffer_attr attr{};
  attr.maxlength = static_cast<std::uint32_t>(-1);
  // tlength is the target buffer in bytes: 100 ms at 44100 Hz stereo is 44100 × 4 × 100 / 1000 =
  // 17640.
  attr.tlength = static_cast<std::uint32_t>(Rate * FBytesPerFrame * BufferTime.count() / 1000);
  // -1 leaves prebuf, minreq and fragsize to the server.
  attr.prebuf = static_cast<std::uint32_t>(-1);
  attr.minreq = static_cast<std::uint32_t>(-1);
  attr.fragsize = static_cast<std::uint32_t>(-1);
  FVolume = Volume;
  pa_cvolume volume;
  pa_cvolume_set(&volume, spec.channels, ServerVolume(FVolume, FGainDb));
  // Timing interpolation and automatic timing updates let Latency and IsPlaying answer from local
  // data, with no round trip to the server.
  const auto flags = static_cast<pa_stream_flags_t>(
      PA_STREAM_INTERPOLATE_TIMING | PA_STREAM_AUTO_TIMING_UPDATE | PA_STREAM_ADJUST_LATENCY |
      (Mute ? PA_STREAM_START_MUTED : PA_STREAM_START_UNMUTED));
  const int connected =
      pa_stream_connect_playback(FStream, nullptr, &attr, flags, &volume, nullptr);
  const bool ready = connected == 0 && FConnection->RunUntil(
                                           [this] {
                                             const auto s = pa_stream_get_state(FStream);
                                             return s == PA_STREAM_READY || !PA_STREAM_IS_GOOD(s);
                                           },
                                           Timeout);
  if (!ready || pa_stream_get_state(FStream) != PA_STREAM_READY) {
    // The reason is read before Close, because Close destroys the connection that holds it.
    const QString reason = FConnection->LastError();
    Close();
    return TAvResult::Failure(QStringLiteral("无法打开放音设备: %1").arg(reason));
  }
  return TAvResult::Success();
}

bool TPulseAudioPlayback::IsGood() const {
  return FStream && FConnection && FConnection->IsReady() &&
         pa_stream_get_state(FStream) == PA_STREAM_READY;
}

int TPulseAudioPlayback::WritableFrames() const {
  if (!IsGood()) return 0;
  const std::size_t bytes = pa_stream_writable_size(FStream);
  // -1 is the error value; the byte count is then cut down to whole frames.
  if (bytes == static_cast<std::size_t>(-1)) return 0;
  return static_cast<int>(bytes / static_cast<std::size_t>(FBytesPerFrame));
}

bool TPulseAudioPlayback::Write(const std::int16_t* Samples, int Frames) {
  if (!IsGood() || Frames <= 0) return false;
  // New data ends any pending drain, so FDrained never stays true once more sound is queued.
  CancelDrain();
  // PA_SEEK_RELATIVE appends after what was written before; with no free callback, the library
  // copies the samples.
  return pa_stream_write(FStream, Samples, static_cast<std::size_t>(Frames) * FBytesPerFrame,
                         nullptr, 0, PA_SEEK_RELATIVE) == 0;
}

std::optional<std::chrono::microseconds> TPulseAudioPlayback::Latency() const {
  if (!IsGood()) return std::nullopt;
  pa_usec_t usec = 0;
  int negative = 0;
  if (pa_stream_get_latency(FStream, &usec, &negative) != 0) return std::nullopt;
  // Negative: the server has played past what we wrote (an underrun).
  return std::chrono::microseconds(negative ? -static_cast<std::int64_t>(usec)
                                            : static_cast<std::int64_t>(usec));
}

bool TPulseAudioPlayback::IsPlaying() const {
  // A corked stream counts as not playing, even with data queued.
  if (!IsGood() || pa_stream_is_corked(FStream) == 1) return false;
  const pa_timing_info* timing = pa_stream_get_timing_info(FStream);
  // Passed on to the sink is not yet heard: the sink holds it that long.
  return timing && timing->playing != 0 && timing->since_underrun >= 0 &&
         pa_bytes_to_usec(static_cast<std::uint64_t>(timing->since_underrun),
                          pa_stream_get_sample_spec(FStream)) >= timing->sink_usec;
}

void TPulseAudioPlayback::SetCorked(bool Corked) {
  if (IsGood()) Forget(pa_stream_cork(FStream, Corked ? 1 : 0, nullptr, nullptr));
}

void TPulseAudioPlayback::Flush() {
  if (!IsGood()) return;
  CancelDrain();
  Forget(pa_stream_flush(FStream, nullptr, nullptr));
}

void TPulseAudioPlayback::Drain() {
  // A drain is requested only once; a call while one is pending, or after it has ended, does
  // nothing.
  if (!IsGood() || FDrain || FDrained) return;
  FDrain = pa_stream_drain(FStream, &TPulseAudioPlayback::OnDrained, this);
  // If the request cannot be made, the stream counts as drained at once.
  if (!FDrain) FDrained = true;
}

void TPulseAudioPlayback::OnDrained(pa_stream*, int, void* Self) {
  auto* self = static_cast<TPulseAudioPlayback*>(Self);
  // Runs from the main loop inside Iterate; success and failure both count as drained.
  self->FDrained = true;
}

void TPulseAudioPlayback::CancelDrain() {
  if (FDrain) {
    // Once cancelled, OnDrained is not called for this operation.
    pa_operation_cancel(FDrain);
    pa_operation_unref(FDrain);
    FDrain = nullptr;
  }
  FDrained = false;
}

void TPulseAudioPlayback::SetGainDb(double GainDb) {
  FGainDb = GainDb;
  // Sends the new combined volume; while no stream is ready, only the gain is kept.
  if (IsGood()) SetVolume(FVolume);
}

void TPulseAudioPlayback::SetVolume(int Volume) {
  FVolume = Volume;
  if (!IsGood()) return;
  pa_cvolume volume;
  // The percentage and the current gain are combined as in Open and applied to the stream's sink
  // input on the server.
  pa_cvolume_set(&volume, static_cast<unsigned>(FChannels), ServerVolume(FVolume, FGainDb));
  Forget(pa_context_set_sink_input_volume(FConnection->Context(), pa_stream_get_index(FStream),
                                          &volume, nullptr, nullptr));
}

void TPulseAudioPlayback::SetVolumeCentiDb(int CentiDb) {
  if (!IsGood()) return;
  // Bypasses the percentage and gain: -10000 or less mutes, 0 or more is full volume, and -600
  // gives pa_sw_volume_from_dB(-6.0). FVolume is left unchanged.
  const pa_volume_t level = CentiDb <= -10000 ? PA_VOLUME_MUTED
                            : CentiDb >= 0    ? PA_VOLUME_NORM
                                              : pa_sw_volume_from_dB(CentiDb / 100.0);
  pa_cvolume volume;
  pa_cvolume_set(&volume, static_cast<unsigned>(FChannels), level);
  Forget(pa_context_set_sink_input_volume(FConnection->Context(), pa_stream_get_index(FStream),
                                          &volume, nullptr, nullptr));
}

void TPulseAudioPlayback::SetMute(bool Mute) {
  if (!IsGood()) return;
  Forget(pa_context_set_sink_input_mute(FConnection->Context(), pa_stream_get_index(FStream),
                                        Mute ? 1 : 0, nullptr, nullptr));
}

int TPulseAudioPlayback::ServerIndex() const {
  // -1 when there is no ready stream.
  return IsGood() ? static_cast<int>(pa_stream_get_index(FStream)) : -1;
}

void TPulseAudioPlayback::Iterate(std::chrono::microseconds Timeout) {
  // The cast truncates to whole milliseconds: 1500 µs becomes 1 ms, and anything under 1000 µs
  // becomes 0.
  if (FConnection)
    FConnection->Iterate(std::chrono::duration_cast<std::chrono::milliseconds>(Timeout));
}

void TPulseAudioPlayback::Close() {
  // A pending drain is cancelled while the stream still exists; the stream is then released, and
  // the connection after it.
  CancelDrain();
  if (FStream) {
    pa_stream_disconnect(FStream);
    pa_stream_unref(FStream);
    FStream = nullptr;
  }
  FConnection.reset();
}
