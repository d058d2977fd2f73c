/*
 * Runs ffprobe and ffmpeg as child processes through Run and turns their JSON or raw PCM output
 * into plain values. Streams, Packets and Frames parse ffprobe's JSON. DecodeErrors reports what
 * ffmpeg prints while decoding a whole file. DecodeAudio gets mono 16-bit samples, which ToneShare
 * and SecondsWithTone test for a given frequency with the Goertzel recurrence. When a tool fails,
 * the caller gets empty results rather than an error.
 */
#include "MediaProbe.h"

#include "ChildProcess.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStandardPaths>
#include <cmath>
#include <cstring>

namespace MediaProbe {

QString MissingTools(const QStringList& tools) {
  QStringList missing;
  for (const QString& tool : tools)
    if (QStandardPaths::findExecutable(tool).isEmpty()) missing << tool;
  // Returns an empty string when all tools are found, otherwise for example "not installed:
  // ffmpeg, ffprobe".
  return missing.isEmpty() ? QString() : "not installed: " + missing.join(", ");
}

bool Run(const QString& program, const QStringList& arguments, QByteArray* out, QByteArray* err,
         int timeoutMs, int* exitCode) {
  TChildProcess process;
  if (!process.Start(program, arguments)) return false;
  const bool finished = process.WaitFinished(timeoutMs);
  // A run that times out is stopped, and what it printed so far is still returned.
  if (!finished) process.Stop(1000);
  if (out) *out = process.StandardOutput;
  if (err) *err = process.StandardError;
  if (exitCode) *exitCode = process.ExitCode();
  // True only for a run that finished on its own with exit code 0.
  return finished && process.ExitedNormally() && process.ExitCode() == 0;
}

std::vector<TStream> Streams(const QString& url, double* formatDuration, double* formatStart) {
  QByteArray out;
  std::vector<TStream> streams;
  // On failure the vector is empty and the duration and start outputs are left untouched, so
  // callers should initialise them.
  if (!Run("ffprobe", {"-v", "error", "-show_streams", "-show_format", "-of", "json", url}, &out))
    return streams;
  const QJsonObject root = QJsonDocument::fromJson(out).object();
  for (const QJsonValue& v : root["streams"].toArray()) {
    const QJsonObject s = v.toObject();
    TStream stream;
    stream.Index = s["index"].toInt();
    stream.Type = s["codec_type"].toString();
    stream.Codec = s["codec_name"].toString();
    stream.Width = s["width"].toInt();
    stream.Height = s["height"].toInt();
    // ffprobe writes the sample rate and durations as JSON strings, hence toString() before the
    // number conversion; a missing field gives 0.
    stream.SampleRate = s["sample_rate"].toString().toInt();
    stream.Channels = s["channels"].toInt();
    stream.Duration = s["duration"].toString().toDouble();
    streams.push_back(stream);
  }
  const QJsonObject format = root["format"].toObject();
  if (formatDuration) *formatDuration = format["duration"].toString().toDouble();
  if (formatStart) *formatStart = format["start_time"].toString().toDouble();
  return streams;
}

std::vector<TPacket> Packets(const QString& url) {
  QByteArray out;
  std::vector<TPacket> packets;
  if (!Run("ffprobe",
           {"-v", "error", "-show_entries", "packet=codec_type,pts_time,flags", "-of", "json", url},
           &out))
    return packets;
  for (const QJsonValue& v : QJsonDocument::fromJson(out).object()["packets"].toArray()) {
    const QJsonObject p = v.toObject();
    // A flags string starting with 'K' marks a key packet.
    packets.push_back({p["codec_type"].toString(), p["pts_time"].toString().toDouble(),
                       p["flags"].toString().startsWith('K')});
  }
  return packets;
}

std::vector<TFrame> Frames(const QString& url, int maxFrames, int timeoutMs) {
  QStringList args{
      "-v",  "error", "-show_entries", "frame=media_type,pts_time,pkt_pts_time,key_frame",
      "-of", "json"};
  // "%+#N" makes ffprobe stop after the first N frames.
  if (maxFrames > 0) args << "-read_intervals" << QString("%+#%1").arg(maxFrames);
  args << url;
  QByteArray out;
  std::vector<TFrame> frames;
  // The result is not checked: whatever parses is used, and output that is not complete JSON gives
  // no frames.
  Run("ffprobe", args, &out, nullptr, timeoutMs);
  for (const QJsonValue& v : QJsonDocument::fromJson(out).object()["frames"].toArray()) {
    const QJsonObject f = v.toObject();
    QString pts = f["pts_time"].toString();
    // When pts_time is empty or absent, pkt_pts_time is used instead.
    if (pts.isEmpty()) pts = f["pkt_pts_time"].toString();
    frames.push_back({f["media_type"].toString(), pts.toDouble(), f["key_frame"].toInt() == 1});
  }
  return frames;
}

QString DecodeErrors(const QString& url) {
  QByteArray out, err;
  const bool ok =
      Run("ffmpeg", {"-nostdin", "-v", "error", "-i", url, "-f", "null", "-"}, &out, &err);
  QString text = QString::fromUtf8(err).trimmed();
  // A failed run that printed nothing still returns text, so it never passes for a clean file.
  if (!ok && text.isEmpty()) text = "ffmpeg failed";
  return text;
}

std::vector<std::int16_t> DecodeAudio(const QString& url, int rate) {
  QByteArray out;
  Run("ffmpeg",
      {"-nostdin", "-v", "error", "-i", url, "-map", "0:a", "-ac", "1", "-ar",
       QString::number(rate), "-f", "s16le", "-"},
      &out);
  // Two bytes per sample, and an odd last byte is dropped. The copy relies on a little-endian host
  // to match s16le.
  std::vector<std::int16_t> samples(out.size() / 2);
  std::memcpy(samples.data(), out.constData(), samples.size() * 2);
  return samples;
}

double ToneShare(const std::vector<std::int16_t>& samples, int rate, double frequency) {
  if (samples.empty()) return 0;
  const double w = 2 * M_PI * frequency / rate;
  const double coeff = 2 * std::cos(w);
  double s1 = 0, s2 = 0, total = 0;
  for (std::int16_t x : samples) {
    // The Goertzel recurrence at angular frequency w, with each sample's energy summed alongside
    // it.
    const double s0 = x + coeff * s1 - s2;
    s2 = s1;
    s1 = s0;
    total += double(x) * x;
  }
  // Silence returns 0 and avoids a division by zero.
  if (total <= 0) return 0;
  // The squared magnitude at w, taken from the last two states of the recurrence.
  const double power = s1 * s1 + s2 * s2 - coeff * s1 * s2;
  // A pure tone of N samples gives power N^2 A^2 / 4 and total N A^2 / 2.
  return power / (total * samples.size() / 2.0);
}

int SecondsWithTone(const std::vector<std::int16_t>& samples, int rate, double frequency) {
  int seconds = 0;
  // Steps in whole seconds of rate samples, and a trailing partial second is ignored: at rate
  // 48000, 130000 samples give two seconds.
  for (std::size_t at = 0; at + std::size_t(rate) <= samples.size(); at += std::size_t(rate)) {
    const std::vector<std::int16_t> second(samples.begin() + long(at),
                                           samples.begin() + long(at) + rate);
    // A second counts when more than half of its energy is in the tone.
    seconds += ToneShare(second, rate, frequency) > 0.5;
  }
  return seconds;
}

}  // namespace MediaProbe
