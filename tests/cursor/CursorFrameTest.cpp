#include <gtest/gtest.h>

#include "CursorFixture.h"
#include "entity/programme/pagemedia/uPageMedia_CursorSampler.h"
#include "entity/programme/pagemedia/uVideoFramePageMedia_Cursor.h"
#include "render/RenderEngineFixture.h"

using namespace cursortest;
using namespace rendertest;

namespace {

constexpr QRgb kBackground = 0xFF404040;
constexpr QRgb kRed = 0xFFFF0000;
constexpr QRgb kGreen = 0xFF00FF00;

// Frames composed by the render engine (without threads) over a grey page,
// with the programme's cursor hooked in as the engine's cursor media.
class CursorFrame : public RenderEngineFixture {
 protected:
  void SetUp() override {
    // Cursor 1: 6 x 5 red, hotspot (2, 3) marked green; cursor 2 unreadable.
    P.AddCursor(1, MakeIco(MarkedPicture({6, 5}, {2, 3}), QPoint(2, 3)));
    P.AddCursor(2, QByteArray("garbage"));
    P.Build();
    TVideoFramePageMedia_Cursor::Register(Registry);
    MakeEngine(4);
    Page.Media = {&Background};
    Sampler = std::make_unique<TPageMedia_CursorSampler>(*P.Pages);
    Engine->SampleSet.CursorMedia = Sampler.get();
  }

  void TearDown() override {
    // The engine belongs to the base fixture; it must not outlive the media
    // and the cursor hook of this one.
    Engine.reset();
    Sampler.reset();
  }

  // One frame sampled and composed now.
  QImage ComposeFrame() {
    Tick();
    Queue->RunAll();
    std::lock_guard lock(Data().DrawBMPQueueLock());
    auto& queued = Data().DrawBMPListLocked();
    if (queued.empty()) return {};
    QImage frame = queued.back()->VideoDCBMP;
    queued.clear();
    return frame;
  }
  // The pointer as the GUI thread would have recorded it, then the cursor
  // re-evaluated as after a mouse move.
  void PointerAt(QPoint Pos, bool InPanel) {
    P.List().Pointer.SetPosition(Pos, InPanel);
    P.Cursor().OnMouseMove();
  }
  int Differences(const QImage& Frame, const QImage& Expected) {
    int count = 0;
    for (int y = 0; y < Frame.height(); ++y)
      for (int x = 0; x < Frame.width(); ++x)
        if (Frame.pixel(x, y) != Expected.pixel(x, y)) ++count;
    return count;
  }
  QImage Plain() {
    QImage plain(Page.Rect.size(), QImage::Format_RGB32);
    plain.fill(kBackground);
    return plain;
  }

  TCursorProgramme P;
  TFakeMedia Background{QColor::fromRgb(kBackground), QRect(0, 0, 64, 48)};
  std::unique_ptr<TPageMedia_CursorSampler> Sampler;
};

TEST_F(CursorFrame, CursorIsDrawnWithItsHotspotOnThePointer) {
  P.Cursor().SetCursorModel(true);
  PointerAt({20, 15}, true);
  const QImage frame = ComposeFrame();
  ASSERT_EQ(frame.size(), QSize(64, 48));

  // Exactly the cursor's 6 x 5 pixels differ from the page, placed so that
  // its hotspot lies on (20, 15).
  QImage expected = Plain();
  for (int y = 0; y < 5; ++y)
    for (int x = 0; x < 6; ++x) expected.setPixel(18 + x, 12 + y, kRed);
  expected.setPixel(20, 15, kGreen);
  EXPECT_EQ(frame.pixel(20, 15), kGreen);
  EXPECT_EQ(frame.pixel(18, 12), kRed);
  EXPECT_EQ(frame.pixel(17, 12), kBackground);
  EXPECT_EQ(Differences(frame, expected), 0);
}

TEST_F(CursorFrame, FramesShowTheCursorOnlyWhileItIsActive) {
  const struct {
    const char* name;
    bool mode;
    bool inPanel;
    int number;
    bool drawn;
  } cases[] = {
      {"mode on, over the panel", true, true, 1, true},
      {"mode on, pointer outside", true, false, 1, false},
      {"mode off", false, true, 1, false},
      {"cursor number without a picture", true, true, 2, false},
  };
  for (const auto& c : cases) {
    P.Cursor().FCurrentIndex = c.number;
    P.Cursor().SetCursorModel(c.mode);
    PointerAt({30, 30}, c.inPanel);
    const QImage frame = ComposeFrame();
    EXPECT_EQ(Differences(frame, Plain()) > 0, c.drawn) << c.name;
  }
}

TEST_F(CursorFrame, CursorAtTheEdgeIsClippedToTheFrame) {
  P.Cursor().SetCursorModel(true);
  PointerAt({0, 0}, true);
  const QImage frame = ComposeFrame();
  EXPECT_EQ(frame.pixel(0, 0), kGreen);
  EXPECT_EQ(frame.pixel(3, 1), kRed);
  EXPECT_EQ(frame.pixel(4, 2), kBackground);
}

TEST_F(CursorFrame, FrameFollowsTheCurrentPagesCursor) {
  P.Cursor().SetCursorModel(true);
  PointerAt({20, 15}, true);
  P.Pages->AddPage(true);  // a new page, whose cursor mode is off
  PointerAt({20, 15}, true);
  EXPECT_EQ(Differences(ComposeFrame(), Plain()), 0);
  P.Pages->SetPage(0);
  PointerAt({20, 15}, true);
  EXPECT_EQ(ComposeFrame().pixel(20, 15), kGreen);
}

}  // namespace
