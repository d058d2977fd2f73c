/*
 * Checks and repairs ASF recordings with FFmpeg. Verify opens a file with the ASF demuxer, opens a
 * strict decoder for each audio and video stream and decodes every packet, counting frames. Repair
 * copies a source's packets into a fresh ".repairing" file through the ASF muxer, which writes a
 * new header and index, and stops at the first packet that fails to read or decode. It then
 * verifies the copy in full, renames it to the target, and only then removes the source.
 * IsUnfinished reads the header bytes directly and does not use FFmpeg.
 */
#include "platform/av/uAsfRepair.h"

#include <fcntl.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <limits>
#include <vector>

#include "platform/av/uAsfFormat.h"
#include "platform/av/uAvHandles.h"
#include "platform/av/uRecordingFile.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
}

namespace {

constexpr qint64 kHeaderProbeBytes = 256 * 1024;
// An ASF data object's own header, before its packets.
constexpr qint64 kDataObjectHeader = 50;

QString AvError(int code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(code, text, sizeof(text));
  return QString::fromUtf8(text);
}

QString Native(const QString& path) {
  return QDir::toNativeSeparators(path);
}

// FFmpeg takes a plain path as a URL: "file:" keeps a colon in a name from
// being read as a protocol.
QByteArray FileUrl(const QString& path) {
  return "file:" + QFile::encodeName(QFileInfo(path).absoluteFilePath());
}

TAvResult OpenInput(const QString& file, TAvInputFormatPtr& input) {
  AVFormatContext* raw = nullptr;
  const int r =
      avformat_open_input(&raw, FileUrl(file).constData(), av_find_input_format("asf"), nullptr);
  if (r < 0)
    return TAvResult::Failure(QStringLiteral("无法读取 %1: %2").arg(Native(file), AvError(r)));
  input.reset(raw);
  if (const int s = avformat_find_stream_info(input.get(), nullptr); s < 0)
    return TAvResult::Failure(QStringLiteral("无法读取 %1: %2").arg(Native(file), AvError(s)));
  return TAvResult::Success();
}

// A decoder that reports damage instead of hiding it.
TAvCodecContextPtr OpenDecoder(const AVStream* stream) {
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  if (!codec) return nullptr;
  TAvCodecContextPtr context(avcodec_alloc_context3(codec));
  if (!context || avcodec_parameters_to_context(context.get(), stream->codecpar) < 0)
    return nullptr;
  // These flags make the decoder report bitstream and buffer errors instead of concealing them, so
  // Decode returns -1 on damage; Repair relies on this to find where the good data ends.
  context->err_recognition = AV_EF_EXPLODE | AV_EF_BITSTREAM | AV_EF_BUFFER;
  if (avcodec_open2(context.get(), codec, nullptr) < 0) return nullptr;
  return context;
}

// The decoders of a file's audio and video streams, one per stream index
// (null for streams of other kinds).
struct TDecoders {
  std::vector<TAvCodecContextPtr> Codecs;
  TAvFramePtr Frame{av_frame_alloc()};

  bool Open(const AVFormatContext* format) {
    bool any = false;
    for (unsigned i = 0; i < format->nb_streams; ++i) {
      const AVMediaType type = format->streams[i]->codecpar->codec_type;
      const bool wanted = type == AVMEDIA_TYPE_AUDIO || type == AVMEDIA_TYPE_VIDEO;
      // Codecs gets one entry per stream index, null for other kinds, so callers can index it by a
      // packet's stream_index.
      Codecs.push_back(wanted ? OpenDecoder(format->streams[i]) : nullptr);
      // A wanted stream with no usable decoder fails the whole Open, so such a file is neither
      // verified nor repaired.
      if (wanted && !Codecs.back()) return false;
      any = any || wanted;
    }
    // Also false when the file has no audio or video stream at all, or when the frame could not be
    // allocated.
    return any && Frame;
  }
  // Frames decoded, or -1 when the packet does not decode.
  int Decode(const AVPacket* packet) {
    // The caller must already have checked that the index is in range and its codec is non-null:
    // Verify checks both, and Repair checks through its stream map.
    AVCodecContext* codec = Codecs[static_cast<std::size_t>(packet->stream_index)].get();
    if (avcodec_send_packet(codec, packet) < 0) return -1;
    return Receive(codec);
  }
  int Receive(AVCodecContext* codec) {
    int frames = 0;
    for (;;) {
      const int r = avcodec_receive_frame(codec, Frame.get());
      // EAGAIN means the decoder wants more input, so a packet that yields no frame yet counts 0,
      // not an error.
      if (r == AVERROR(EAGAIN) || r == AVERROR_EOF) return frames;
      if (r < 0 || Frame->decode_error_flags != 0 || (Frame->flags & AV_FRAME_FLAG_CORRUPT))
        return -1;
      ++frames;
      // Frames are only counted, so each one is released at once.
      av_frame_unref(Frame.get());
    }
  }
};

// The muxer's context with the file it writes, closed in the right order.
struct TOutputFile {
  TAvOutputFormatPtr Format;
  ~TOutputFile() {
    // This runs before the members are destroyed, so the file is closed while Format still exists.
    if (Format && Format->pb) avio_closep(&Format->pb);
  }
};

bool SyncFile(const QString& path) {
  TSocketFd fd(::open(QFile::encodeName(path).constData(), O_RDONLY | O_CLOEXEC));
  // False when the file cannot be opened or fsync fails; Repair treats either case as a failed
  // write.
  return fd.Valid() && ::fsync(fd.Get()) == 0;
}

}  // namespace

bool TAsfRepair::IsUnfinished(const QString& file) {
  QFile in(file);
  if (!in.open(QIODevice::ReadOnly)) return false;
  const QByteArray head = in.read(kHeaderProbeBytes);
  // An ASF object begins with a 16-byte GUID and an 8-byte size; a header shorter than 30 bytes
  // cannot be judged.
  if (head.size() < 30) return false;
  // The header object's size, then the data object's own header.
  std::uint64_t headerSize = 0;
  // Little-endian assembly from the top byte down: if bytes 16..23 are 00 10 00 00 00 00 00 00,
  // headerSize is 0x1000 = 4096.
  for (int i = 7; i >= 0; --i)
    headerSize = (headerSize << 8) | static_cast<std::uint8_t>(head[16 + i]);
  // At least one byte must follow the data object's own header. With headerSize 4096, a 4147-byte
  // file qualifies (4147 > 4146) and a 4146-byte file does not.
  return TAsfFormat::DataPacketCount(head) == 0 &&
         in.size() > static_cast<qint64>(headerSize) + kDataObjectHeader;
}

TAvResult TAsfRepair::Verify(const QString& file, TReport* report,
                             const std::function<bool()>& cancelled) {
  TAvInputFormatPtr input;
  if (TAvResult r = OpenInput(file, input); !r) return r;
  TDecoders decoders;
  if (!decoders.Open(input.get()))
    return TAvResult::Failure(QStringLiteral("%1 中没有可以解码的音视频").arg(Native(file)));
  TAvPacketPtr packet(av_packet_alloc());
  TReport counted;
  for (;;) {
    if (cancelled && cancelled()) return TAvResult::Failure(QStringLiteral("修复已中止"));
    const int r = av_read_frame(input.get(), packet.get());
    if (r == AVERROR_EOF) break;
    if (r < 0)
      return TAvResult::Failure(QStringLiteral("%1 读取失败: %2").arg(Native(file), AvError(r)));
    const std::size_t index = static_cast<std::size_t>(packet->stream_index);
    // Packets of streams that have no decoder are skipped uncounted.
    if (index < decoders.Codecs.size() && decoders.Codecs[index]) {
      const int frames = decoders.Decode(packet.get());
      if (frames < 0)
        return TAvResult::Failure(QStringLiteral("%1 中有不能解码的数据").arg(Native(file)));
      (decoders.Codecs[index]->codec_type == AVMEDIA_TYPE_VIDEO ? counted.VideoFrames
                                                                : counted.AudioFrames) += frames;
    }
    av_packet_unref(packet.get());
  }
  // A file whose audio decodes but which has no picture still fails.
  if (counted.VideoFrames == 0)
    return TAvResult::Failure(QStringLiteral("%1 中没有画面").arg(Native(file)));
  // The demuxer's duration is in AV_TIME_BASE units (microseconds); Seconds stays 0 when it is
  // unknown.
  if (input->duration != AV_NOPTS_VALUE) counted.Seconds = input->duration / double(AV_TIME_BASE);
  if (report) *report = counted;
  return TAvResult::Success();
}

TAvResult TAsfRepair::Repair(const QString& source, const QString& target, TReport* report,
                             const std::function<bool()>& cancelled) {
  if (TAvResult r = TRecordingFile::CheckTarget(target, 0); !r) return r;
  TAvInputFormatPtr input;
  if (TAvResult r = OpenInput(source, input); !r) return r;
  TDecoders decoders;
  if (!decoders.Open(input.get()))
    return TAvResult::Failure(QStringLiteral("%1 中没有可以解码的音视频").arg(Native(source)));

  // Written beside the target under a name of its own, made afresh.
  const QString repaired = TRecordingFile::ResolvedTarget(target) + QStringLiteral(".repairing");
  const QByteArray repairedPath = QFile::encodeName(repaired);
  ::unlink(repairedPath.constData());  // what an interrupted repair left
  {
    // O_EXCL and O_NOFOLLOW make creation fail if anything, a symlink included, still stands at
    // the path after the unlink. The descriptor closes at the end of this block, and avio_open2
    // reopens the file later.
    TSocketFd fd(::open(repairedPath.constData(),
                        O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0644));
    if (!fd.Valid()) {
      const int error = errno;
      return TAvResult::Failure(
          QStringLiteral("无法创建 %1 (%2)")
              .arg(Native(repaired), QString::fromLocal8Bit(std::strerror(error))));
    }
  }
  // Every early return below, whether cancel, write failure or failed verification, removes the
  // partial copy; Keep is set only after the rename succeeds.
  struct TRemoveUnlessKept {
    QByteArray Path;
    bool Keep = false;
    ~TRemoveUnlessKept() {
      if (!Keep) ::unlink(Path.constData());
    }
  } cleanup{repairedPath};

  TOutputFile output;
  {
    AVFormatContext* raw = nullptr;
    avformat_alloc_output_context2(&raw, nullptr, "asf", nullptr);
    output.Format.reset(raw);
  }
  if (!output.Format) return TAvResult::Failure(QStringLiteral("FFmpeg 中没有 ASF 格式"));
  // Maps each input stream index to its output stream index, or to -1 for streams that are not
  // copied.
  std::vector<int> map(input->nb_streams, -1);
  for (unsigned i = 0; i < input->nb_streams; ++i) {
    if (!decoders.Codecs[i]) continue;
    AVStream* stream = avformat_new_stream(output.Format.get(), nullptr);
    if (!stream || avcodec_parameters_copy(stream->codecpar, input->streams[i]->codecpar) < 0)
      return TAvResult::Failure(QStringLiteral("内存不足"));
    stream->codecpar->codec_tag = 0;  // the muxer's own tag for the codec
    // Milliseconds, which is what the muxer stores; av_packet_rescale_ts converts each packet into
    // this base.
    stream->time_base = AVRational{1, 1000};
    map[i] = stream->index;
  }
  if (const int r = avio_open2(&output.Format->pb, FileUrl(repaired).constData(), AVIO_FLAG_WRITE,
                               nullptr, nullptr);
      r < 0)
    return TAvResult::Failure(QStringLiteral("无法写入 %1: %2").arg(Native(repaired), AvError(r)));
  if (const int r = avformat_write_header(output.Format.get(), nullptr); r < 0)
    return TAvResult::Failure(QStringLiteral("无法写入 %1: %2").arg(Native(repaired), AvError(r)));

  TAvPacketPtr packet(av_packet_alloc());
  // Starts at the lowest value so that each stream's first packet always passes the order check.
  std::vector<std::int64_t> lastDts(input->nb_streams, std::numeric_limits<std::int64_t>::min());
  std::int64_t firstMs = std::numeric_limits<std::int64_t>::max(), endMs = 0;
  for (;;) {
    if (cancelled && cancelled()) return TAvResult::Failure(QStringLiteral("修复已中止"));
    // The end of the file, or its damaged end: what came before is kept.
    if (av_read_frame(input.get(), packet.get()) < 0) break;
    const std::size_t index = static_cast<std::size_t>(packet->stream_index);
    if (index >= map.size() || map[index] < 0) {
      av_packet_unref(packet.get());
      continue;
    }
    // A corrupt or undecodable packet ends the copy, and everything before it is kept.
    if ((packet->flags & AV_PKT_FLAG_CORRUPT) || decoders.Decode(packet.get()) < 0) break;
    // The muxer takes each stream's packets in order only.
    if (packet->dts != AV_NOPTS_VALUE && packet->dts <= lastDts[index]) {
      av_packet_unref(packet.get());
      continue;
    }
    if (packet->dts != AV_NOPTS_VALUE) lastDts[index] = packet->dts;
    AVStream* out = output.Format->streams[map[index]];
    av_packet_rescale_ts(packet.get(), input->streams[index]->time_base, out->time_base);
    if (packet->pts != AV_NOPTS_VALUE) {
      // Example: if the first pts is 40 and the last packet has pts 10000 and duration 40, then
      // endMs is 10040 and Seconds becomes 10.0. A negative duration counts as 0.
      firstMs = std::min(firstMs, packet->pts);
      endMs = std::max(endMs, packet->pts + std::max<std::int64_t>(packet->duration, 0));
    }
    packet->stream_index = map[index];
    // The input's byte position means nothing in the new file.
    packet->pos = -1;
    if (const int r = av_interleaved_write_frame(output.Format.get(), packet.get()); r < 0)
      return TAvResult::Failure(
          QStringLiteral("无法写入 %1: %2").arg(Native(repaired), AvError(r)));
  }
  if (const int r = av_write_trailer(output.Format.get()); r < 0)
    return TAvResult::Failure(QStringLiteral("无法写入 %1: %2").arg(Native(repaired), AvError(r)));
  // The file is closed before fsync so that the buffered bytes are in it. avio_closep also nulls
  // pb, so TOutputFile does not close it a second time.
  avio_closep(&output.Format->pb);
  if (!SyncFile(repaired))
    return TAvResult::Failure(QStringLiteral("无法写入 %1").arg(Native(repaired)));

  TReport checked;
  // The copy is decoded in full before it replaces anything. On failure the source is untouched
  // and cleanup removes the copy.
  if (TAvResult r = Verify(repaired, &checked, cancelled); !r)
    return TAvResult::Failure(QStringLiteral("修复后的文件不能正常播放: %1").arg(r.Message()));
  // The packet span replaces Verify's demuxer duration only when at least one packet with a time
  // was written.
  if (firstMs <= endMs && endMs > 0) checked.Seconds = (endMs - firstMs) / 1000.0;

  const QString finalName = TRecordingFile::ResolvedTarget(target);
  // rename replaces any file already at finalName in one step, including the source itself when a
  // file is repaired in place.
  if (::rename(repairedPath.constData(), QFile::encodeName(finalName).constData()) != 0) {
    const int error = errno;
    return TAvResult::Failure(
        QStringLiteral("无法保存 %1 (%2)")
            .arg(Native(finalName), QString::fromLocal8Bit(std::strerror(error))));
  }
  cleanup.Keep = true;
  // The original goes only now that its repaired copy stands in its place.
  if (QFileInfo(source).absoluteFilePath() != QFileInfo(finalName).absoluteFilePath())
    ::unlink(QFile::encodeName(source).constData());
  // Syncing the folder makes the rename and unlink durable; a failure here is ignored because the
  // file itself is already synced.
  TSocketFd folder(::open(QFile::encodeName(QFileInfo(finalName).absolutePath()).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (folder.Valid()) ::fsync(folder.Get());
  if (report) *report = checked;
  return TAvResult::Success();
}
