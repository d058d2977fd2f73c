/*
 * Reads and changes PulseAudio recording sources: each public call opens its own short-lived
 * TPulseConnection, sends one request and waits for it through Finish. The request's callback
 * writes into storage the caller passed, reached through the userdata pointer. Fill turns one
 * pa_source_info into the TState the rest of the program reads. An empty source name always stands
 * for the server's default source.
 */
#include "platform/audio/uPulseAudioSource.h"

#include <pulse/introspect.h>
#include <pulse/volume.h>

#include <algorithm>

#include "platform/audio/uPulseConnection.h"

namespace {

// The limit for connecting and, separately, for each request on that connection.
constexpr std::chrono::milliseconds kTimeout{3000};
// PulseAudio's special name, which the server resolves to whatever source is currently the
// default.
const char* const kDefaultSource = "@DEFAULT_SOURCE@";

// Userdata for a lookup by name. Found stays false when the server answers with only the
// end-of-list call, which is how a missing source shows.
struct TQuery {
  TPulseAudioSource::TState* State;
  bool Found = false;
};

// Descriptions fall back to the plain name when the server gives none. Ports are rebuilt from
// scratch, so a reused TState keeps no stale entries. A port counts as unavailable only when the
// server says so outright; an unknown state counts as available.
void Fill(TPulseAudioSource::TState& s, const pa_source_info* info) {
  s.Name = QString::fromUtf8(info->name);
  s.Description = QString::fromUtf8(info->description ? info->description : info->name);
  s.Muted = info->mute != 0;
  s.Ports.clear();
  for (std::uint32_t i = 0; i < info->n_ports; ++i) {
    const pa_source_port_info* port = info->ports[i];
    s.Ports.push_back({QString::fromUtf8(port->name),
                       QString::fromUtf8(port->description ? port->description : port->name),
                       port->available != PA_PORT_AVAILABLE_NO});
  }
  s.ActivePort = info->active_port ? QString::fromUtf8(info->active_port->name) : QString();
  // The channel average as a rounded percentage of the normal volume: an average of 45000 gives
  // (4500000 + 32768) / 65536 = 69. The 64-bit product keeps volumes above normal from
  // overflowing.
  s.VolumePercent = static_cast<int>(
      (static_cast<std::int64_t>(pa_cvolume_avg(&info->volume)) * 100 + PA_VOLUME_NORM / 2) /
      PA_VOLUME_NORM);
  // A valid sink index here means the source only repeats what that sink plays.
  s.IsMonitor = info->monitor_of_sink != PA_INVALID_INDEX;
  s.Channels = info->channel_map.channels;
}

// Runs once for the entry and once more with eol set; that last call, like a null info on error,
// changes nothing.
void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata) {
  auto* query = static_cast<TQuery*>(userdata);
  if (eol || !info) return;
  query->Found = true;
  Fill(*query->State, info);
}

// Appends one TState per source, in the order the server sends them.
void OnEverySource(pa_context*, const pa_source_info* info, int eol, void* userdata) {
  if (eol || !info) return;
  auto* sources = static_cast<std::vector<TPulseAudioSource::TState>*>(userdata);
  sources->emplace_back();
  Fill(sources->back(), info);
}

// Without a default source name the caller's string is left as it was, which List has already
// cleared.
void OnServerInfo(pa_context*, const pa_server_info* info, void* userdata) {
  if (info && info->default_source_name)
    *static_cast<QString*>(userdata) = QString::fromUtf8(info->default_source_name);
}

// The caller starts success at 0, so a request whose callback never runs still reads as failed.
void OnSuccess(pa_context*, int success, void* userdata) {
  *static_cast<int*>(userdata) = success;
}

QByteArray SourceName(const QString& name) {
  return name.isEmpty() ? QByteArray(kDefaultSource) : name.toUtf8();
}

}  // namespace

// State is written only when the source was found, so on failure it keeps what it held. Connection
// failures come back with their own message.
TAvResult TPulseAudioSource::Query(TState& state, const QString& name) {
  TPulseConnection connection;
  if (TAvResult r = connection.Connect(kTimeout); !r) return r;
  TQuery query{&state};
  const QByteArray source = SourceName(name);
  pa_operation* op = pa_context_get_source_info_by_name(connection.Context(), source.constData(),
                                                        &OnSourceInfo, &query);
  // A request that could not be sent, that timed out, or that named no existing source all give
  // the same failure.
  if (!connection.Finish(op, kTimeout) || !query.Found)
    return TAvResult::Failure(QStringLiteral("找不到录音设备"));
  return TAvResult::Success();
}

TAvResult TPulseAudioSource::SetMute(const QString& name, bool mute) {
  TPulseConnection connection;
  if (TAvResult r = connection.Connect(kTimeout); !r) return r;
  const QByteArray source = SourceName(name);
  int success = 0;
  // The server's reply, not just finishing the operation, decides the result; Finish alone does
  // not prove the change was accepted.
  pa_operation* op = pa_context_set_source_mute_by_name(connection.Context(), source.constData(),
                                                        mute ? 1 : 0, &OnSuccess, &success);
  if (!connection.Finish(op, kTimeout) || !success)
    return TAvResult::Failure(QStringLiteral("无法设置录音开关"));
  return TAvResult::Success();
}

TAvResult TPulseAudioSource::SetActivePort(const QString& name, const QString& port) {
  TPulseConnection connection;
  if (TAvResult r = connection.Connect(kTimeout); !r) return r;
  const QByteArray source = SourceName(name);
  const QByteArray portName = port.toUtf8();
  int success = 0;
  pa_operation* op = pa_context_set_source_port_by_name(connection.Context(), source.constData(),
                                                        portName.constData(), &OnSuccess, &success);
  if (!connection.Finish(op, kTimeout) || !success)
    return TAvResult::Failure(QStringLiteral("无法切换录音输入"));
  return TAvResult::Success();
}

// Both outputs are cleared first. The source list and the server info are two requests on one
// connection, each with its own time limit.
TAvResult TPulseAudioSource::List(std::vector<TState>& sources, QString& defaultName) {
  sources.clear();
  defaultName.clear();
  TPulseConnection connection;
  if (TAvResult r = connection.Connect(kTimeout); !r) return r;
  pa_operation* op =
      pa_context_get_source_info_list(connection.Context(), &OnEverySource, &sources);
  if (!connection.Finish(op, kTimeout)) return TAvResult::Failure(QStringLiteral("找不到录音设备"));
  // The default's name is asked for only after the list has arrived.
  op = pa_context_get_server_info(connection.Context(), &OnServerInfo, &defaultName);
  if (!connection.Finish(op, kTimeout)) return TAvResult::Failure(QStringLiteral("找不到录音设备"));
  return TAvResult::Success();
}

TAvResult TPulseAudioSource::SetDefault(const QString& name) {
  TPulseConnection connection;
  if (TAvResult r = connection.Connect(kTimeout); !r) return r;
  // Unlike the other setters, the name is sent as given, without turning an empty name into the
  // default.
  const QByteArray source = name.toUtf8();
  int success = 0;
  pa_operation* op =
      pa_context_set_default_source(connection.Context(), source.constData(), &OnSuccess, &success);
  if (!connection.Finish(op, kTimeout) || !success)
    return TAvResult::Failure(QStringLiteral("无法选择录音设备"));
  return TAvResult::Success();
}

TAvResult TPulseAudioSource::SetVolume(const QString& name, int volumePercent) {
  TState state;
  // The source is read first on its own connection only to learn its channel count; if that read
  // fails, nothing is changed.
  if (TAvResult r = Query(state, name); !r) return r;
  TPulseConnection connection;
  if (TAvResult r = connection.Connect(kTimeout); !r) return r;
  const QByteArray source = SourceName(name);
  pa_cvolume volume;
  pa_cvolume_init(&volume);
  // The clamped percentage scales the normal volume linearly: 50 gives 65536 × 50 / 100 = 32768,
  // and 150 is clamped to 100, giving exactly the normal volume.
  const auto level = static_cast<pa_volume_t>(static_cast<std::int64_t>(PA_VOLUME_NORM) *
                                              std::clamp(volumePercent, 0, 100) / 100);
  // A source that reported no channels is set as two, so the volume always has at least one
  // channel.
  pa_cvolume_set(&volume, state.Channels > 0 ? state.Channels : 2, level);
  int success = 0;
  pa_operation* op = pa_context_set_source_volume_by_name(connection.Context(), source.constData(),
                                                          &volume, &OnSuccess, &success);
  if (!connection.Finish(op, kTimeout) || !success)
    return TAvResult::Failure(QStringLiteral("无法设置录音音量"));
  return TAvResult::Success();
}
