/*
 * Tests camera listing and capture. TCameraDeviceList reads a count of StandIn devices from an
 * environment variable, and its V4L2 scan skips files that are not capture devices. TCameraHub
 * shares one running capture per device until its last user lets go, and hubs on devices that
 * cannot open fail promptly. The command-line tool prints the devices as JSON. Hub tests wait with
 * bounded timeouts, so a hub that never starts fails the test instead of hanging it.
 */
#include <gtest/gtest.h>

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>
#include <chrono>

#include "ChildProcess.h"
#include "StandInCameras.h"
#include "platform/camera/uCameraHub.h"

namespace {

using namespace std::chrono_literals;

// The colour of the picture's pixel as red, green, blue.
QColor At(const QImage& Image, int X, int Y) {
  // Image.pixel gives a QRgb whose alpha is opaque for RGB32 frames, so the result compares equal
  // to a QColor built from three channels.
  return QColor(Image.pixel(X, Y));
}

TEST(CameraDevices, StandInsReplaceTheRealListEachWithItsOwnPicture) {
  const struct {
    const char* Value;  // nullptr: unset
    int StandIns;       // -1: the real devices
  } rows[] = {{"2", 2}, {"0", 0}, {"99", TCameraDeviceList::csMaxStandIns}, {"x", -1}};
  for (const auto& r : rows) {
    TStandInCameras env(0);
    qputenv(TCameraDeviceList::csStandInVariable, r.Value);
    EXPECT_EQ(TCameraDeviceList::StandInCount(), r.StandIns) << r.Value;
    if (r.StandIns < 0) continue;
    const std::vector<TCameraDevice> list = TCameraDeviceList::Enumerate();
    ASSERT_EQ(static_cast<int>(list.size()), r.StandIns);
    for (int i = 0; i < r.StandIns; ++i) {
      EXPECT_EQ(list[i].Name, QStringLiteral("模拟摄像头 %1").arg(i + 1));
      EXPECT_EQ(list[i].Device, QStringLiteral("standin:%1").arg(i));
      EXPECT_TRUE(list[i].IsStandIn());
      // Each StandIn's StandInGraph must differ from those of all earlier entries, so no two in
      // the list share one.
      for (int j = 0; j < i; ++j) EXPECT_NE(list[i].StandInGraph, list[j].StandInGraph);
    }
  }
}

TEST(CameraDevices, NodesThatAreNoCaptureDevicesAreLeftOut) {
  // Plain files named like nodes answer no V4L2 query: none is a camera.
  QTemporaryDir dir;
  for (const char* name : {"video0", "video10", "video2", "videox"}) {
    QFile file(dir.filePath(QLatin1String(name)));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  }
  EXPECT_TRUE(TCameraDeviceList::EnumerateV4l2(dir.path()).empty());
  // A folder that does not exist also gives an empty list rather than an error.
  EXPECT_TRUE(TCameraDeviceList::EnumerateV4l2(dir.filePath("missing")).empty());
}

TEST(CameraHub, AStandInDeliversItsPictureThroughTheCapturePath) {
  const std::shared_ptr<TCameraHub> hub = TCameraHub::Acquire(TCameraDeviceList::StandIn(0));
  ASSERT_TRUE(hub->WaitStarted(10s)) << hub->Error().toStdString();
  std::uint64_t number = 0;
  const QImage frame = hub->LatestFrame(&number);
  ASSERT_EQ(frame.size(), QSize(320, 240));
  EXPECT_EQ(frame.format(), QImage::Format_RGB32);
  EXPECT_GE(number, 1u);
  // Green backdrop below the square's band, the red square within it.
  EXPECT_EQ(At(frame, 160, 200), QColor(0, 255, 0));
  bool red = false;
  for (int x = 0; x < 320 && !red; ++x) red = At(frame, x, 60) == QColor(255, 0, 0);
  EXPECT_TRUE(red);
  // New pictures keep coming, paced as a camera's are.
  EXPECT_TRUE(hub->WaitForFrame(number, 2s));
}

TEST(CameraHub, EveryUserOfADeviceSharesOneHubAndTheLastOneClosesIt) {
  const TCameraDevice device = TCameraDeviceList::StandIn(1);
  std::shared_ptr<TCameraHub> first = TCameraHub::Acquire(device);
  std::shared_ptr<TCameraHub> second = TCameraHub::Acquire(device);
  EXPECT_EQ(first, second);
  EXPECT_NE(first, TCameraHub::Acquire(TCameraDeviceList::StandIn(2)));
  ASSERT_TRUE(first->WaitStarted(10s));
  std::weak_ptr<TCameraHub> watch = first;
  // Dropping first leaves second holding the hub, so it stays alive. Only the last reset destroys
  // it, and that must finish within a second.
  first.reset();
  EXPECT_FALSE(watch.expired());
  // The thread is asked to end and joined, well within a frame or two.
  const auto start = std::chrono::steady_clock::now();
  second.reset();
  EXPECT_TRUE(watch.expired());
  EXPECT_LT(std::chrono::steady_clock::now() - start, 1s);
  // Opened again afresh.
  std::shared_ptr<TCameraHub> again = TCameraHub::Acquire(device);
  EXPECT_TRUE(again->WaitStarted(10s));
}

TEST(CameraHub, ADeviceThatCannotBeOpenedFailsWithoutBlocking) {
  const struct {
    const char* Name;
    TCameraDevice Device;
  } rows[] = {
      {"missing node", {QStringLiteral("无"), QStringLiteral("/nonexistent/video9"), {}}},
      {"broken stand-in", {QStringLiteral("坏"), QStringLiteral("standin:bad"), "nosuchfilter"}},
  };
  for (const auto& r : rows) {
    const std::shared_ptr<TCameraHub> hub = TCameraHub::Acquire(r.Device);
    // Each bad device must report failure within the 10 s wait, with a non-empty error text and no
    // frame, and WaitForFrame must give up after 50 ms.
    EXPECT_FALSE(hub->WaitStarted(10s)) << r.Name;
    EXPECT_TRUE(hub->Failed()) << r.Name;
    EXPECT_FALSE(hub->Error().isEmpty()) << r.Name;
    EXPECT_TRUE(hub->LatestFrame().isNull()) << r.Name;
    EXPECT_FALSE(hub->WaitForFrame(0, 50ms)) << r.Name;
  }
}

TEST(DevicesCli, ListsTheStandInCamerasAndTheSoundSources) {
  TChildProcess cli;
  // No sound server in reach: an empty list of sources, no failure.
  ASSERT_TRUE(cli.Start(CADMYRA_CLI_PATH, {"devices"},
                        {{"CADMYRA_STANDIN_CAMERAS", "2"}, {"PULSE_SERVER", "unix:/nonexistent"}}));
  ASSERT_TRUE(cli.WaitFinished(30000));
  ASSERT_EQ(cli.ExitCode(), 0) << cli.StandardError.toStdString();
  // Output that is not a JSON object parses to an empty object, which fails the camera count below
  // and prints the output.
  const QJsonObject json = QJsonDocument::fromJson(cli.StandardOutput).object();
  const QJsonArray cameras = json.value("cameras").toArray();
  ASSERT_EQ(cameras.size(), 2) << cli.StandardOutput.toStdString();
  for (int i = 0; i < 2; ++i) {
    const QJsonObject camera = cameras[i].toObject();
    // toInt(-1) keeps a missing index from passing as 0.
    EXPECT_EQ(camera.value("index").toInt(-1), i);
    EXPECT_EQ(camera.value("name").toString(), QStringLiteral("模拟摄像头 %1").arg(i + 1));
    EXPECT_EQ(camera.value("device").toString(), QStringLiteral("standin:%1").arg(i));
  }
  ASSERT_TRUE(json.value("sources").isArray());
  EXPECT_TRUE(json.value("sources").toArray().isEmpty());
}

}  // namespace
