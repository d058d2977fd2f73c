#include "platform/camera/uCameraDeviceList.h"

#include <QDir>
#include <algorithm>

#include "platform/camera/uV4l2Device.h"

namespace {

// Each stand-in shows a coloured square moving over a flat backdrop; the
// backdrops are keyable colours (green, blue, ...) and each camera differs
// in backdrop, square colour and path, so a test can tell them apart.
struct TStandInLook {
  const char* Backdrop;
  const char* Square;
};
constexpr TStandInLook kLooks[] = {{"0x00FF00", "0xFF0000"}, {"0x0000FF", "0xFFFF00"},
                                   {"0x00FF00", "0xFFFFFF"}, {"0x0000FF", "0xFF00FF"},
                                   {"0x00FF00", "0x000000"}, {"0x0000FF", "0xFF8000"},
                                   {"0x00FF00", "0x00FFFF"}, {"0x0000FF", "0x808080"}};

}  // namespace

int TCameraDeviceList::StandInCount() {
  bool ok = false;
  const int count = qEnvironmentVariableIntValue(csStandInVariable, &ok);
  if (!ok) return -1;
  return std::clamp(count, 0, csMaxStandIns);
}

TCameraDevice TCameraDeviceList::StandIn(int Index) {
  const TStandInLook& look = kLooks[Index % csMaxStandIns];
  // 320x240 at 25 frames a second, paced in real time as a camera is; the
  // 80-pixel square crosses the picture in about four seconds, at another
  // height for each camera. Drawn in RGB throughout, so the backdrop is
  // exactly its colour and a test can key it with any tolerance.
  const int y = 20 + 30 * (Index % 5);
  const QString graph =
      QStringLiteral(
          "color=c=%1:s=320x240:r=25,format=bgr0[bg];color=c=%2:s=80x80:r=25,format=bgr0[sq];"
          "[bg][sq]overlay=x='mod(t*60\\,240)':y=%3:format=rgb:shortest=1,realtime,format=bgr0")
          .arg(QLatin1String(look.Backdrop), QLatin1String(look.Square))
          .arg(y);
  return {QStringLiteral("模拟摄像头 %1").arg(Index + 1), QStringLiteral("standin:%1").arg(Index),
          graph};
}

std::vector<TCameraDevice> TCameraDeviceList::Enumerate() {
  const int standIns = StandInCount();
  if (standIns < 0) return EnumerateV4l2();
  std::vector<TCameraDevice> list;
  for (int i = 0; i < standIns; ++i) list.push_back(StandIn(i));
  return list;
}

std::vector<TCameraDevice> TCameraDeviceList::EnumerateV4l2(const QString& Folder) {
  const QDir dir(Folder);
  std::vector<std::pair<int, QString>> nodes;
  for (const QString& name :
       dir.entryList({QStringLiteral("video*")}, QDir::System | QDir::Files)) {
    bool ok = false;
    const int number = name.mid(5).toInt(&ok);
    if (ok) nodes.emplace_back(number, dir.filePath(name));
  }
  std::sort(nodes.begin(), nodes.end());
  std::vector<TCameraDevice> list;
  for (const auto& [number, path] : nodes) {
    const TV4l2Device::TCapabilities caps = TV4l2Device::Query(path);
    if (caps.CanCapture) list.push_back({caps.Card.isEmpty() ? path : caps.Card, path, {}});
  }
  return list;
}
