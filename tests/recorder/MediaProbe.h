#pragma once

#include <QString>
#include <QStringList>
#include <cstdint>
#include <ostream>
#include <vector>

// Lets GoogleTest print Qt strings in failure messages.
inline void PrintTo(const QString& text, std::ostream* out) {
  *out << text.toStdString();
}
inline std::ostream& operator<<(std::ostream& out, const QString& text) {
  return out << text.toStdString();
}

// Looks at recordings through FFmpeg's own command-line tools, so a test
// checks the file the way any other player would read it.
namespace MediaProbe {

struct TStream {
  int Index = -1;
  QString Type;   // "audio" or "video"
  QString Codec;  // codec_name
  int Width = 0;
  int Height = 0;
  int SampleRate = 0;
  int Channels = 0;
  double Duration = 0;
};

struct TPacket {
  QString Type;
  double Pts = 0;
  bool Key = false;
};

struct TFrame {
  QString Type;
  double Pts = 0;
  bool Key = false;
};

// Empty when the tool is there, else a line saying which is missing.
QString MissingTools(const QStringList& tools);

// Runs a program with a time limit; false when it did not finish or failed.
bool Run(const QString& program, const QStringList& arguments, QByteArray* out,
         QByteArray* err = nullptr, int timeoutMs = 60000, int* exitCode = nullptr);

// formatDuration counts from time 0, so it includes the recording's
// presentation delay; formatStart is where the content begins.
std::vector<TStream> Streams(const QString& url, double* formatDuration = nullptr,
                             double* formatStart = nullptr);
std::vector<TPacket> Packets(const QString& url);
// The first maxFrames decoded frames (all when 0).
std::vector<TFrame> Frames(const QString& url, int maxFrames = 0, int timeoutMs = 60000);
// stderr of a full decode at the error log level: empty when clean.
QString DecodeErrors(const QString& url);
// The audio decoded to mono 16-bit at the given rate.
std::vector<std::int16_t> DecodeAudio(const QString& url, int rate);
// Relative strength (0..1) of one frequency in the samples (Goertzel power
// against total power).
double ToneShare(const std::vector<std::int16_t>& samples, int rate, double frequency);
// How many whole seconds of samples carry the tone (share above one half in
// that second). A recording may pass a capture hole on as silence, which
// breaks the tone's phase; counted per second, one hole spoils one second
// only, while missing sound still spoils every second it is missing from.
int SecondsWithTone(const std::vector<std::int16_t>& samples, int rate, double frequency);

}  // namespace MediaProbe
