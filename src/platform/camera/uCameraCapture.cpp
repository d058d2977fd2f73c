#include "platform/camera/uCameraCapture.h"

extern "C" {
#include <libavcodec/avcodec.h>
#include <libavdevice/avdevice.h>
#include <libavformat/avformat.h>
#include <libavutil/dict.h>
#include <libswscale/swscale.h>
}

#include <mutex>

#include "platform/camera/uV4l2Device.h"

namespace {

QString AvError(int Code) {
  char text[AV_ERROR_MAX_STRING_SIZE] = {};
  av_strerror(Code, text, sizeof(text));
  return QString::fromLocal8Bit(text);
}

// Device inputs can be found by name only after avdevice_register_all; call_once runs it once per
// process, even when several capture threads open devices at the same time.
void RegisterDevices() {
  static std::once_flag once;
  std::call_once(once, [] { avdevice_register_all(); });
}

struct TDictionary {
  AVDictionary* Value = nullptr;
  ~TDictionary() { av_dict_free(&Value); }
};

}  // namespace

// FFmpeg polls this during blocking I/O, and a nonzero return makes the pending call give up;
// Opaque is the capture itself, set in OpenInput.
int TCameraCapture::Interrupt(void* Opaque) {
  return static_cast<TCameraCapture*>(Opaque)->FAbort.load() ? 1 : 0;
}

TAvResult TCameraCapture::OpenInput(const TCameraDevice& Device, bool Negotiated) {
  RegisterDevices();
  // Drops any earlier input first, so the retry in Open starts from a closed device.
  FInput.reset();
  const bool standIn = Device.IsStandIn();
  const AVInputFormat* format = av_find_input_format(standIn ? "lavfi" : "video4linux2");
  if (!format) return TAvResult::Failure(QStringLiteral("系统不支持摄像头输入"));
  TDictionary options;
  if (!standIn && Negotiated) {
    const TV4l2Device::TFormat chosen = TV4l2Device::Negotiate(Device.Device);
    // An empty field leaves that choice to the device; a negotiated yuyv422 at 640x480 becomes
    // input_format=yuyv422 and video_size=640x480.
    if (!chosen.InputFormat.isEmpty())
      av_dict_set(&options.Value, "input_format", chosen.InputFormat.toUtf8().constData(), 0);
    if (!chosen.Size.isEmpty())
      av_dict_set(&options.Value, "video_size",
                  QStringLiteral("%1x%2")
                      .arg(chosen.Size.width())
                      .arg(chosen.Size.height())
                      .toUtf8()
                      .constData(),
                  0);
  }
  AVFormatContext* context = avformat_alloc_context();
  if (!context) return TAvResult::Failure(QStringLiteral("内存不足"));
  context->interrupt_callback = {&TCameraCapture::Interrupt, this};
  // A camera that stops delivering must not hold the reading thread: reads
  // come back at once and the thread looks at its stop request between them.
  if (!standIn) context->flags |= AVFMT_FLAG_NONBLOCK;
  const QByteArray url = standIn ? Device.StandInGraph.toUtf8() : Device.Device.toLocal8Bit();
  // avformat_open_input frees the context itself when it fails.
  const int r = avformat_open_input(&context, url.constData(), format, &options.Value);
  if (r < 0)
    return TAvResult::Failure(
        QStringLiteral("摄像头无法打开: %1 (%2)").arg(Device.Name, AvError(r)));
  FInput.reset(context);
  return TAvResult::Success();
}

TAvResult TCameraCapture::Open(const TCameraDevice& Device) {
  // A device that refuses the negotiated format gets a second chance with
  // whatever it delivers by default.
  TAvResult opened = OpenInput(Device, true);
  // Only a real device gets the second try, and not once abort is raised, since the interrupt
  // callback would end that try at once.
  if (!opened && !Device.IsStandIn() && !FAbort.load()) opened = OpenInput(Device, false);
  if (!opened) return opened;
  if (int r = avformat_find_stream_info(FInput.get(), nullptr); r < 0)
    return TAvResult::Failure(QStringLiteral("摄像头没有图像: %1").arg(AvError(r)));
  FStream = av_find_best_stream(FInput.get(), AVMEDIA_TYPE_VIDEO, -1, -1, nullptr, 0);
  if (FStream < 0) return TAvResult::Failure(QStringLiteral("摄像头没有图像"));
  AVStream* stream = FInput->streams[FStream];
  const AVCodec* codec = avcodec_find_decoder(stream->codecpar->codec_id);
  FDecoder.reset(codec ? avcodec_alloc_context3(codec) : nullptr);
  if (!FDecoder || avcodec_parameters_to_context(FDecoder.get(), stream->codecpar) < 0 ||
      avcodec_open2(FDecoder.get(), codec, nullptr) < 0)
    return TAvResult::Failure(QStringLiteral("摄像头的图像格式无法解码"));
  FFrame.reset(av_frame_alloc());
  FPacket.reset(av_packet_alloc());
  if (!FFrame || !FPacket) return TAvResult::Failure(QStringLiteral("内存不足"));
  return TAvResult::Success();
}

// sws_getCachedContext reuses the scaler while frame size and pixel format stay the same, and
// builds a new one when they change; release hands the old context to the call, whose result,
// possibly null, is owned again. The size is kept; only the pixel format changes, to BGRA.
TCameraCapture::TRead TCameraCapture::Convert(QImage& Frame) {
  const AVFrame& f = *FFrame;
  // A frame without a size has nothing to convert and counts as no picture yet.
  if (f.width <= 0 || f.height <= 0) return TRead::Again;
  FScaler.reset(sws_getCachedContext(
      FScaler.release(), f.width, f.height, static_cast<AVPixelFormat>(f.format), f.width, f.height,
      AV_PIX_FMT_BGRA, SWS_BILINEAR | SWS_ACCURATE_RND, nullptr, nullptr, nullptr));
  if (!FScaler) {
    FError = QStringLiteral("摄像头的图像格式无法转换");
    return TRead::Failed;
  }
  QImage image(f.width, f.height, QImage::Format_RGB32);
  if (image.isNull()) {
    FError = QStringLiteral("内存不足");
    return TRead::Failed;
  }
  // Packed output has one plane, and the stride comes from the image, whose rows may be padded.
  uint8_t* dst[4] = {image.bits(), nullptr, nullptr, nullptr};
  const int dstStride[4] = {static_cast<int>(image.bytesPerLine()), 0, 0, 0};
  sws_scale(FScaler.get(), f.data, f.linesize, 0, f.height, dst, dstStride);
  Frame = std::move(image);
  return TRead::Frame;
}

// Returns Failed without setting LastError when Open has not succeeded; every other Failed sets it
// first.
TCameraCapture::TRead TCameraCapture::ReadFrame(QImage& Frame) {
  if (!FInput || !FDecoder) return TRead::Failed;
  // A decoder may hold a picture from the packet before.
  if (avcodec_receive_frame(FDecoder.get(), FFrame.get()) == 0) {
    const TRead read = Convert(Frame);
    av_frame_unref(FFrame.get());
    return read;
  }
  const int r = av_read_frame(FInput.get(), FPacket.get());
  if (r == AVERROR(EAGAIN)) return TRead::Again;
  if (r < 0) {
    FError = r == AVERROR_EOF ? QStringLiteral("摄像头停止了输出") : AvError(r);
    return TRead::Failed;
  }
  if (FPacket->stream_index == FStream) avcodec_send_packet(FDecoder.get(), FPacket.get());
  av_packet_unref(FPacket.get());
  // A packet need not yield a picture at once, since the decoder may want more input first; the
  // caller retries on Again.
  if (avcodec_receive_frame(FDecoder.get(), FFrame.get()) != 0) return TRead::Again;
  const TRead read = Convert(Frame);
  av_frame_unref(FFrame.get());
  return read;
}
