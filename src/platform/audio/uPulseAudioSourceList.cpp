/*
 * Lists the server's recording sources for choosing one, on a connection of its own that lives
 * only for this call and waits at most three seconds at each step.
 */
#include "platform/audio/uPulseAudioSourceList.h"

#include <pulse/introspect.h>

#include "platform/audio/uPulseConnection.h"

namespace {

constexpr std::chrono::milliseconds kTimeout{3000};

void OnSourceInfo(pa_context*, const pa_source_info* info, int eol, void* userdata) {
  if (eol || !info) return;
  auto* list = static_cast<std::vector<TPulseAudioSourceList::TSource>*>(userdata);
  list->push_back({QString::fromUtf8(info->name),
                   QString::fromUtf8(info->description ? info->description : info->name),
                   info->monitor_of_sink != PA_INVALID_INDEX});
}

}  // namespace

std::vector<TPulseAudioSourceList::TSource> TPulseAudioSourceList::List() {
  std::vector<TSource> list;
  TPulseConnection connection;
  // No server or a failed connection gives an empty list rather than an error.
  if (!connection.Connect(kTimeout)) return list;
  pa_operation* op = pa_context_get_source_info_list(connection.Context(), &OnSourceInfo, &list);
  // Entries already gathered are dropped when the request fails or times out, so callers never see
  // a partial list.
  if (!connection.Finish(op, kTimeout)) list.clear();
  return list;
}
