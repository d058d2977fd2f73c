#include "platform/audio/uPulseAudioSource.h"

#include <pulse/introspect.h>

#include "platform/audio/uPulseConnection.h"

namespace {

constexpr std::chrono::milliseconds kTimeout{3000};
const char* const kDefaultSource = "@DEFAULT_SOURCE@";

struct TQuery {
  TPulseAudioSource::TState* State;
  bool Found = false;
};

void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata) {
  auto* query = static_cast<TQuery*>(userdata);
  if (eol || !info) return;
  query->Found = true;
  TPulseAudioSource::TState& s = *query->State;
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
}

void OnSuccess(pa_context*, int success, void* userdata) {
  *static_cast<int*>(userdata) = success;
}

QByteArray SourceName(const QString& name) {
  return name.isEmpty() ? QByteArray(kDefaultSource) : name.toUtf8();
}

}  // namespace

TAvResult TPulseAudioSource::Query(TState& state, const QString& name) {
  TPulseConnection connection;
  if (TAvResult r = connection.Connect(kTimeout); !r) return r;
  TQuery query{&state};
  const QByteArray source = SourceName(name);
  pa_operation* op = pa_context_get_source_info_by_name(connection.Context(), source.constData(),
                                                        &OnSourceInfo, &query);
  if (!connection.Finish(op, kTimeout) || !query.Found)
    return TAvResult::Failure(QStringLiteral("找不到录音设备"));
  return TAvResult::Success();
}

TAvResult TPulseAudioSource::SetMute(const QString& name, bool mute) {
  TPulseConnection connection;
  if (TAvResult r = connection.Connect(kTimeout); !r) return r;
  const QByteArray source = SourceName(name);
  int success = 0;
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
