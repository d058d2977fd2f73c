/*
 * Asks a V4L2 node directly about itself through its ioctls, opening it non-blocking for the
 * length of each call. Query reads the node's capabilities and card name. Negotiate lists the
 * pixel formats offered for capture, takes the first kKnown format among them, and picks its frame
 * size with Sizes and Choose.
 */
#include "platform/camera/uV4l2Device.h"

#include <fcntl.h>
#include <linux/videodev2.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <vector>

#include "platform/av/uAvHandles.h"

namespace {

// Repeats a call cut short by a signal; any other failure returns -1 with errno set, which ends
// the enumeration loops below.
int Ioctl(int Fd, unsigned long Request, void* Arg) {
  int r;
  do r = ioctl(Fd, Request, Arg);
  while (r == -1 && errno == EINTR);
  return r;
}

TFileFd OpenNode(const QString& Path) {
  // Non-blocking: a busy or odd node must not hang the listing.
  return TFileFd(::open(Path.toLocal8Bit().constData(), O_RDWR | O_NONBLOCK | O_CLOEXEC));
}

// The pixel formats FFmpeg's input takes, in the order we prefer them.
struct TKnownFormat {
  std::uint32_t FourCc;
  const char* Name;
};
// Array order is the preference, uncompressed first; MJPEG and JPEG both go to FFmpeg as mjpeg.
constexpr TKnownFormat kKnown[] = {{V4L2_PIX_FMT_YUYV, "yuyv422"},   {V4L2_PIX_FMT_NV12, "nv12"},
                                   {V4L2_PIX_FMT_YUV420, "yuv420p"}, {V4L2_PIX_FMT_RGB24, "rgb24"},
                                   {V4L2_PIX_FMT_BGR24, "bgr24"},    {V4L2_PIX_FMT_UYVY, "uyvy422"},
                                   {V4L2_PIX_FMT_MJPEG, "mjpeg"},    {V4L2_PIX_FMT_JPEG, "mjpeg"}};

// Discrete sizes come one per index, while a stepwise or continuous range is reported once at
// index 0, so the loop stops after it.
std::vector<QSize> Sizes(int Fd, std::uint32_t FourCc) {
  std::vector<QSize> sizes;
  v4l2_frmsizeenum size{};
  size.pixel_format = FourCc;
  for (size.index = 0; Ioctl(Fd, VIDIOC_ENUM_FRAMESIZES, &size) == 0; ++size.index) {
    if (size.type == V4L2_FRMSIZE_TYPE_DISCRETE) {
      sizes.emplace_back(size.discrete.width, size.discrete.height);
    } else {
      // A range: its largest and smallest ends stand for it.
      sizes.emplace_back(size.stepwise.max_width, size.stepwise.max_height);
      sizes.emplace_back(size.stepwise.min_width, size.stepwise.min_height);
      break;
    }
  }
  return sizes;
}

// Takes the largest area that fits Preferred in both dimensions, else the smallest area: from
// 1280x720, 640x480 and 320x240 it takes 640x480, and from 1920x1080 and 1280x720 it takes
// 1280x720.
QSize Choose(const std::vector<QSize>& Sizes, QSize Preferred) {
  QSize best;
  QSize smallest;
  for (const QSize& s : Sizes) {
    if (smallest.isEmpty() || s.width() * s.height() < smallest.width() * smallest.height())
      smallest = s;
    if (s.width() <= Preferred.width() && s.height() <= Preferred.height() &&
        (best.isEmpty() || s.width() * s.height() > best.width() * best.height()))
      best = s;
  }
  return best.isEmpty() ? smallest : best;
}

}  // namespace

TV4l2Device::TCapabilities TV4l2Device::Query(const QString& Path) {
  TCapabilities caps;
  const TFileFd fd = OpenNode(Path);
  if (!fd.Valid()) return caps;
  v4l2_capability cap{};
  if (Ioctl(fd.Get(), VIDIOC_QUERYCAP, &cap) != 0) return caps;
  // The node's own capabilities, not the whole driver's.
  const std::uint32_t own =
      (cap.capabilities & V4L2_CAP_DEVICE_CAPS) ? cap.device_caps : cap.capabilities;
  caps.CanCapture = (own & V4L2_CAP_VIDEO_CAPTURE) && (own & V4L2_CAP_STREAMING);
  caps.Card = QString::fromUtf8(reinterpret_cast<const char*>(cap.card)).trimmed();
  return caps;
}

TV4l2Device::TFormat TV4l2Device::Negotiate(const QString& Path, QSize PreferredSize) {
  TFormat format;
  const TFileFd fd = OpenNode(Path);
  if (!fd.Valid()) return format;
  std::vector<std::uint32_t> offered;
  v4l2_fmtdesc desc{};
  desc.type = V4L2_BUF_TYPE_VIDEO_CAPTURE;
  for (desc.index = 0; Ioctl(fd.Get(), VIDIOC_ENUM_FMT, &desc) == 0; ++desc.index)
    offered.push_back(desc.pixelformat);
  // The first kKnown entry the device offers wins, whatever order the device lists its formats in.
  for (const TKnownFormat& known : kKnown) {
    if (std::find(offered.begin(), offered.end(), known.FourCc) == offered.end()) continue;
    format.InputFormat = QLatin1String(known.Name);
    format.Size = Choose(Sizes(fd.Get(), known.FourCc), PreferredSize);
    break;
  }
  return format;
}
