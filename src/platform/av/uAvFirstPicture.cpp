/*
 * Grab gets the first decodable picture of a media file as a QImage. It opens the file through
 * FFmpeg with a deadline that can interrupt any blocking step, picks the best video stream that is
 * not an attached picture, and decodes packets of that stream until one frame comes out or a
 * packet limit is reached. The frame is then converted to 32-bit RGB at its own size. A file with
 * no usable video but decodable sound returns no picture and no error.
 */
#include "platform/av/uAvFirstPicture.h"

#include <QFileInfo>

#include "platform/av/uAvHandles.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libswscale/swscale.h>
}

namespace {

using TClock = std::chrono::steady_clock;

// How much of the file is read before giving up on a picture: a picture
// far into a file is no first picture.
constexpr int kMostPackets = 4000;

// FFmpeg polls Check during blocking calls; returning 1 once the deadline has passed makes them
// give up. Because format is declared after deadline, it is destroyed first and never polls a dead
// deadline.
struct TDeadline {
  TClock::time_point At;
  static int Check(void* Self) { return TClock::now() > static_cast<TDeadline*>(Self)->At ? 1 : 0; }
};

QString AvError(int Code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(Code, text, sizeof(text));
  return QString::fromUtf8(text);
}

}  // namespace

TAvFirstPicture::TResult TAvFirstPicture::Grab(const QString& Path,
                                               std::chrono::milliseconds Timeout) {
  TResult result;
  const QFileInfo info(Path);
  if (!info.isFile()) {
    result.Error = QStringLiteral("不是普通文件");
    return result;
  }
  TDeadline deadline{TClock::now() + Timeout};
  AVFormatContext* raw = avformat_alloc_context();
  if (!raw) {
    result.Error = QStringLiteral("内存不足");
    return result;
  }
  // The callback is set before opening, so probing the file is bounded by the deadline too.
  raw->interrupt_callback = {&TDeadline::Check, &deadline};
  AVDictionary* options = nullptr;
  // A file is read as a file: whatever it names inside stays on this disk.
  av_dict_set(&options, "protocol_whitelist", "file", 0);
  // Probing is limited to 5,000,000 bytes and 5 seconds of stream time.
  av_dict_set(&options, "probesize", "5000000", 0);
  av_dict_set(&options, "analyzeduration", "5000000", 0);
  // With the "file:" prefix, a path containing a colon, such as "a:b.mp4", is not read as a
  // protocol name.
  const QByteArray url = QStringLiteral("file:").toUtf8() + info.absoluteFilePath().toUtf8();
  const int opened = avformat_open_input(&raw, url.constData(), nullptr, &options);
  av_dict_free(&options);
  if (opened < 0) {
    result.Error = AvError(opened);
    return result;
  }
  TAvInputFormatPtr format(raw);
  if (int r = avformat_find_stream_info(format.get(), nullptr); r < 0) {
    result.Error = AvError(r);
    return result;
  }
  int video = av_find_best_stream(format.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  // Cover art is stored as a video stream, but it is not a picture of the video.
  if (video >= 0 && (format->streams[video]->disposition & AV_DISPOSITION_ATTACHED_PIC) != 0)
    video = -1;
  const int audio = av_find_best_stream(format.get(), AVMEDIA_TYPE_AUDIO, -1, -1, nullptr, 0);
  const AVCodec* codec =
      video >= 0 ? avcodec_find_decoder(format->streams[video]->codecpar->codec_id) : nullptr;
  if (!codec) {
    // Sound alone plays; nothing at all does not.
    const bool audioDecodable =
        audio >= 0 && avcodec_find_decoder(format->streams[audio]->codecpar->codec_id);
    if (!audioDecodable) result.Error = QStringLiteral("没有能解码的图像或声音");
    return result;
  }
  TAvCodecContextPtr decoder(avcodec_alloc_context3(codec));
  if (!decoder ||
      avcodec_parameters_to_context(decoder.get(), format->streams[video]->codecpar) < 0 ||
      avcodec_open2(decoder.get(), codec, nullptr) < 0) {
    result.Error = QStringLiteral("无法打开图像解码器");
    return result;
  }
  TAvPacketPtr packet(av_packet_alloc());
  TAvFramePtr frame(av_frame_alloc());
  if (!packet || !frame) {
    result.Error = QStringLiteral("内存不足");
    return result;
  }
  bool got = false;
  bool ended = false;
  // Packets of other streams also count toward kMostPackets. A receive that fails for lack of
  // input just moves on to the next packet.
  for (int n = 0; n < kMostPackets && !got && !ended; ++n) {
    const int r = av_read_frame(format.get(), packet.get());
    if (r < 0) {
      // What the decoder still holds comes out now.
      ended = true;
      avcodec_send_packet(decoder.get(), nullptr);
    } else if (packet->stream_index == video) {
      avcodec_send_packet(decoder.get(), packet.get());
      av_packet_unref(packet.get());
    } else {
      av_packet_unref(packet.get());
      continue;
    }
    got = avcodec_receive_frame(decoder.get(), frame.get()) == 0;
  }
  if (!got) {
    // The deadline is checked again so that a timeout is reported apart from a file that has no
    // decodable picture.
    result.Error =
        deadline.Check(&deadline) ? QStringLiteral("读取超时") : QStringLiteral("没有能解码的图像");
    return result;
  }
  QImage picture(frame->width, frame->height, QImage::Format_RGB32);
  // Not swscale's fast YUV to RGB path: it leaves the last columns of a
  // picture whose width is no multiple of 8 unwritten.
  TSwsContextPtr scaler(sws_getContext(
      frame->width, frame->height, static_cast<AVPixelFormat>(frame->format), frame->width,
      frame->height, AV_PIX_FMT_BGRA, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
  if (picture.isNull() || !scaler) {
    result.Error = QStringLiteral("无法转换图像");
    return result;
  }
  // On little-endian machines, the byte order of BGRA matches the layout of Format_RGB32 in
  // memory, so swscale writes straight into the image.
  std::uint8_t* planes[1] = {picture.bits()};
  const int strides[1] = {static_cast<int>(picture.bytesPerLine())};
  sws_scale(scaler.get(), frame->data, frame->linesize, 0, frame->height, planes, strides);
  result.Picture = picture;
  return result;
}
