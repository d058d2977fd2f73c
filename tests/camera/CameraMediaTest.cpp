#include <gtest/gtest.h>

#include <QImage>
#include <QTemporaryDir>
#include <chrono>
#include <thread>

#include "TestHome.h"
#include "entity/designed/uMediaObject.h"
#include "entity/media/camera/uDesignedMedia_Camera.h"
#include "entity/media/camera/uMediaObject_Camera.h"
#include "entity/media/camera/uVideoFrameMedia_Camera.h"
#include "platform/camera/uCameraDeviceList.h"

namespace {

using namespace std::chrono_literals;

const QRgb kKey = qRgb(0, 255, 0);
const QRgb kSquare = qRgb(255, 0, 0);
const QRgb kPicture = qRgb(255, 128, 0);
const QRgb kBeneath = qRgb(40, 40, 40);

QImage Filled(QSize Size, QRgb Colour) {
  QImage image(Size, QImage::Format_RGB32);
  image.fill(Colour);
  return image;
}

// A camera picture: the key colour with a square in its left half.
QImage CameraPicture(QSize Size) {
  QImage image = Filled(Size, kKey);
  for (int y = 0; y < Size.height() / 2; ++y)
    for (int x = 0; x < Size.width() / 2; ++x) image.setPixel(x, y, kSquare);
  return image;
}

TEST(CameraSnapshot, KeyingTable) {
  const QRect rect(10, 20, 40, 30);
  const QPoint square = rect.topLeft() + QPoint(5, 5);        // inside the square
  const QPoint backdrop = rect.bottomRight() - QPoint(5, 5);  // on the key colour
  const struct {
    const char* Name;
    bool Enable, Transparent;
    bool HasPicture;
    QSize Camera;  // the device's size: scaled to the media
    QRgb AtSquare, AtBackdrop;
  } rows[] = {
      {"plain: the camera as it is", false, false, true, rect.size(), kSquare, kKey},
      {"background picture where the key was", true, false, true, rect.size(), kSquare, kPicture},
      {"scaled from the device's size first", true, false, true, QSize(320, 240), kSquare,
       kPicture},
      {"transparent: what lies beneath shows", true, true, false, rect.size(), kSquare, kBeneath},
      // A background that could not be read: the live picture, unkeyed,
      // never a frozen keyed one.
      {"missing picture: live and unkeyed", true, false, false, rect.size(), kSquare, kKey},
  };
  for (const auto& r : rows) {
    TVideoFrameMedia_Camera snapshot;
    snapshot.MeadiaBMP = CameraPicture(r.Camera);
    snapshot.MediaRect = rect;
    snapshot.MediaRgn = QRegion(rect);
    snapshot.EnableVirtualBackground = r.Enable;
    snapshot.IsBackgroundTransparence = r.Transparent;
    snapshot.SourceImage_BackColor = 0x00FF00;
    snapshot.SourceImage_BackColorDriftVal = 80;
    if (r.HasPicture) snapshot.BackgroundImage = Filled(rect.size(), kPicture);
    QImage frame = Filled(QSize(100, 80), kBeneath);
    snapshot.Render(frame);
    EXPECT_EQ(frame.pixel(square), kSquare) << r.Name;
    EXPECT_EQ(frame.pixel(backdrop), r.AtBackdrop) << r.Name;
    EXPECT_EQ(frame.pixel(rect.topLeft() - QPoint(1, 1)), kBeneath) << r.Name << ": outside";
  }
}

TEST(CameraSnapshot, NothingSampledDrawsNothing) {
  TVideoFrameMedia_Camera snapshot;
  snapshot.MediaRect = QRect(0, 0, 10, 10);
  snapshot.MediaRgn = QRegion(snapshot.MediaRect);
  QImage frame = Filled(QSize(20, 20), kBeneath);
  snapshot.Render(frame);
  EXPECT_EQ(frame, Filled(QSize(20, 20), kBeneath));
}

// A camera media on no page, bound through a list the test decides.
class CameraMedia : public ::testing::Test {
 protected:
  void Build(std::int32_t Index, bool IsDeSerialize = true) {
    Model = CreateMediaObject<TMediaObject_Camera>();
    Model->CameraDeviceIndex = Index;
    Model->Left = 0;
    Model->Top = 0;
    Model->Width = 320;
    Model->Height = 240;
    Model->FrameBorderStyle = 0;
    Media = std::make_unique<TDesignedMedia_Camera>(Model.get(), IsDeSerialize,
                                                    [this] { return Devices; });
    Media->ClipRgn = QRegion(0, 0, 320, 240);
  }
  // One sample, timed.
  bool Sample(std::chrono::milliseconds* Took = nullptr) {
    const auto start = std::chrono::steady_clock::now();
    Media->Sample(Snapshot);
    if (Took)
      *Took = std::chrono::duration_cast<std::chrono::milliseconds>(
          std::chrono::steady_clock::now() - start);
    return !Snapshot.MeadiaBMP.isNull();
  }
  bool WaitForPicture() {
    for (int i = 0; i < 200; ++i) {
      if (!Media->TSCamera.LatestFrame().isNull()) return true;
      std::this_thread::sleep_for(50ms);
    }
    return false;
  }
  void TearDown() override {
    Media.reset();
    Model.reset();
  }

  // The chosen cameras are remembered in a Config.ini of the test's own.
  TTestHome Home;
  std::vector<TCameraDevice> Devices{TCameraDeviceList::StandIn(0), TCameraDeviceList::StandIn(1)};
  std::unique_ptr<TMediaObject_Camera> Model;
  std::unique_ptr<TDesignedMedia_Camera> Media;
  TVideoFrameMedia_Camera Snapshot;
};

TEST_F(CameraMedia, TheFirstFifteenSamplesDeliverNothing) {
  Build(1);
  ASSERT_FALSE(Media->IsOffline());
  Media->Play();
  ASSERT_TRUE(WaitForPicture());
  for (int i = 0; i < TDesignedMedia_Camera::csSkipFrames; ++i)
    EXPECT_FALSE(Sample()) << "sample " << i;
  ASSERT_TRUE(Sample());
  // The second stand-in: blue backdrop.
  EXPECT_EQ(QColor(Snapshot.MeadiaBMP.pixel(300, 230)), QColor(0, 0, 255));
  // The count stays: a later show samples from its first frame on.
  Media->Stop();
  Media->Play();
  ASSERT_TRUE(WaitForPicture());
  EXPECT_TRUE(Sample());
}

TEST_F(CameraMedia, ACameraThatFailsInALaterShowNeverStallsSampling) {
  Build(0);
  Media->Play();
  ASSERT_TRUE(WaitForPicture());
  for (int i = 0; i <= TDesignedMedia_Camera::csSkipFrames; ++i) Sample();
  ASSERT_TRUE(Sample());
  Media->Stop();
  // The device is gone by the next show.
  Devices[0] = {QStringLiteral("坏"), QStringLiteral("standin:bad"),
                QStringLiteral("nosuchfilter")};
  Media->Play();
  for (int i = 0; i < 40; ++i) {
    std::chrono::milliseconds took{};
    EXPECT_FALSE(Sample(&took)) << "sample " << i;
    EXPECT_LT(took, 100ms) << "sample " << i;
    std::this_thread::sleep_for(25ms);
  }
  // The start flag is cleared, not left standing from the earlier show.
  EXPECT_FALSE(Media->IfStartPlay());
  Media->SafeStop();
  EXPECT_TRUE(Media->IsSafeStopped());
}

TEST_F(CameraMedia, AMissingBackgroundIsToldOnceAndTheLivePictureShown) {
  Build(0);
  QTemporaryDir dir;
  Model->EnableVirtualBackground = true;
  Model->IsBackgroundTransparence = false;
  Model->BackgroundImagePath = dir.filePath("gone.png");
  Model->SourceImage_BackColor = 0x00FF00;
  Media->RefreshMedia();
  // Resizes load again; the user hears of the file once.
  Media->RefreshMedia();
  Media->Play();
  ASSERT_TRUE(WaitForPicture());
  for (int i = 0; i <= TDesignedMedia_Camera::csSkipFrames; ++i) Sample();
  ASSERT_TRUE(Sample());
  QImage frame = Filled(QSize(320, 240), kBeneath);
  Snapshot.Render(frame);
  // Live and unkeyed: the green backdrop is still there.
  EXPECT_EQ(QColor(frame.pixel(300, 230)), QColor(0, 255, 0));

  // The picture appears: keyed from then on.
  QImage picture = Filled(QSize(64, 48), kPicture);
  ASSERT_TRUE(picture.save(Model->BackgroundImagePath));
  Media->RefreshMedia();
  ASSERT_TRUE(Sample());
  Snapshot.Render(frame);
  EXPECT_EQ(QColor(frame.pixel(300, 230)), QColor(kPicture));
}

TEST_F(CameraMedia, ACameraNotPresentStaysOfflineWithItsSettings) {
  Build(5);
  EXPECT_TRUE(Media->IsOffline());
  EXPECT_EQ(Model->CameraDeviceIndex, 5);
  Media->Play();
  EXPECT_FALSE(Media->IfStartPlay());
  for (int i = 0; i < 20; ++i) EXPECT_FALSE(Sample());
  // The placeholder on the panel says the camera is absent.
  QImage face(160, 120, QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  Media->PaintContent(face);
  EXPECT_EQ(QColor(face.pixel(2, 2)), QColor(0x40, 0x40, 0x40));
  // Plugged in again: bound at the next refresh.
  Devices.resize(6, TCameraDeviceList::StandIn(1));
  Media->RefreshMedia();
  EXPECT_FALSE(Media->IsOffline());
}

// The project keeps an index; the camera the user chose for it is found
// again when the cameras come back in another order, and a camera that is
// gone leaves the index as it was.
TEST_F(CameraMedia, TheChosenCameraIsFoundAgainWhenTheCamerasComeInAnotherOrder) {
  const TCameraDevice chosen = Devices[1];
  Build(1, false);
  ASSERT_EQ(Media->TSCamera.Device(), chosen);
  Media.reset();

  const struct {
    const char* Case;
    std::vector<TCameraDevice> Now;
    std::int32_t Loaded;
    std::int32_t Bound;
    bool Offline;
  } cases[] = {
      {"same order", {Devices[0], chosen}, 1, 1, false},
      {"swapped", {chosen, Devices[0]}, 1, 0, false},
      {"another added before", {Devices[0], TCameraDeviceList::StandIn(2), chosen}, 1, 2, false},
      {"gone", {Devices[0]}, 1, 1, true},
      {"nothing remembered for the index", {chosen, Devices[0]}, 0, 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    Devices = c.Now;
    Build(c.Loaded, true);
    EXPECT_EQ(Model->CameraDeviceIndex, c.Bound);
    EXPECT_EQ(Media->IsOffline(), c.Offline);
    if (!c.Offline && c.Loaded == 1) EXPECT_EQ(Media->TSCamera.Device(), chosen);
    Media.reset();
  }
}

TEST_F(CameraMedia, TheDesignFaceShowsTheLastPictureOnceStopped) {
  Build(0);
  Media->Play();
  ASSERT_TRUE(WaitForPicture());
  Media->Stop();
  QImage face(320, 240, QImage::Format_ARGB32_Premultiplied);
  face.fill(Qt::transparent);
  Media->PaintContent(face);
  EXPECT_EQ(QColor(face.pixel(300, 230)), QColor(0, 255, 0));
}

}  // namespace
