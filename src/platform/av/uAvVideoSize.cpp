/*
 * Opens a local file with libavformat under a deadline and returns the declared size of its best
 * video stream. It returns an empty QSize when the path is not a file, when opening or probing
 * fails, when there is no video stream, or when the size is not positive.
 */
#include "platform/av/uAvVideoSize.h"

#include <QFileInfo>

#include "platform/av/uAvHandles.h"

extern "C" {
#include <libavformat/avformat.h>
}

namespace {

using TClock = std::chrono::steady_clock;

struct TDeadline {
  TClock::time_point At;
  // Returning 1 makes libavformat abort a blocking open or probe once the deadline has passed.
  static int Check(void* Self) { return TClock::now() > static_cast<TDeadline*>(Self)->At ? 1 : 0; }
};

}  // namespace

QSize TAvVideoSize::Read(const QString& Path, std::chrono::milliseconds Timeout) {
  const QFileInfo info(Path);
  if (!info.isFile()) return {};
  TDeadline deadline{TClock::now() + Timeout};
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) return {};
  raw->interrupt_callback = {&TDeadline::Check, &deadline};
  AVDictionary* options = nullptr;
  // Only the file protocol is allowed, and the "file:" prefix keeps a path containing a colon from
  // being read as another protocol.
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  const QByteArray url = QByteArrayLiteral("file:") + QFile::encodeName(info.absoluteFilePath());
  // On failure avformat_open_input frees the context itself, so raw is wrapped only after success.
  const int opened = avformat_open_input(&raw, url.constData(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) return {};
  TAvInputFormatPtr format(raw);
  if (avformat_find_stream_info(format.get(), nullptr) < 0) return {};
  const int video = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (video < 0) return {};
  const AVCodecParameters* p = format->streams[video]->codecpar;
  if (p->width <= 0 || p->height <= 0) return {};
  return {p->width, p->height};
}
