#include <gtest/gtest.h>

#include <QPoint>
#include <QRect>
#include <atomic>
#include <set>
#include <thread>
#include <utility>
#include <vector>

#include "RenderStateFixture.h"
#include "entity/designed/uISampledMedia.h"

using namespace visualtest;

namespace {

// The GUI thread moves, restyles and restacks while another thread samples
// the page as the render engine does. Every snapshot must show a state the
// GUI thread really set, never a torn one (a rectangle half moved, a colour
// from no edit); under ThreadSanitizer the run also shows that sampling
// touches no widget and no unguarded field.
TEST(RenderStateSoak, SnapshotsShowOnlyStatesTheGuiThreadSet) {
  TRenderStatePage p;
  TColorStateMedia& a = p.Add(QRect(0, 0, 50, 50), Qt::red);
  TColorStateMedia& b = p.Add(QRect(25, 25, 50, 50), Qt::green);
  const ISampledMedia* sampledA = &a;
  const ISampledMedia* sampledB = &b;
  std::atomic<bool> stop{false};
  std::atomic<int> samplesOfA{0};
  // Written by the sampler only, read after it has joined.
  std::vector<QRect> rectsOfA;
  std::vector<QColor> coloursOfB;
  std::thread sampler([&] {
    TColorSnapshot snapshot;
    while (!stop.load()) {
      ISampledPage& page = p.Page();
      auto lock = page.LockDesignedObjectList();
      for (ISampledMedia* media : page.GetDrawMediaList()) {
        if (!media->IsVisible()) continue;
        media->Sample(snapshot);
        if (media == sampledA) {
          rectsOfA.push_back(snapshot.MediaRect);
          samplesOfA.fetch_add(1);
        } else if (media == sampledB) {
          coloursOfB.push_back(snapshot.Color);
        }
      }
    }
  });
  std::set<std::pair<int, int>> placesOfA{{0, 0}};
  int i = 0;
  for (; i < 200 || samplesOfA.load() < 20; ++i) {
    a.Con->move(i % 40, i % 30);
    placesOfA.insert({i % 40, i % 30});
    b.SetLook(i % 2 == 0, i % 3);
    b.SetColor(QColor::fromRgb(i % 256, 0, 0));
    (i % 2 ? a : b).Con->raise();
    if (i % 10 == 0) a.SetVisible(i % 20 == 0);
  }
  stop = true;
  sampler.join();

  ASSERT_FALSE(rectsOfA.empty());
  for (const QRect& rect : rectsOfA) {
    EXPECT_EQ(rect.size(), QSize(50, 50));
    EXPECT_TRUE(placesOfA.count({rect.x(), rect.y()}))
        << "a was never placed at " << rect.x() << "," << rect.y();
  }
  for (const QColor& colour : coloursOfB) {
    const bool set = colour == QColor(Qt::green) || (colour.green() == 0 && colour.blue() == 0);
    EXPECT_TRUE(set) << "b never had the colour " << colour.name().toStdString();
  }
}

}  // namespace
