/*
 * Tests how a coloured test media on a fixture page keeps its render state: the state follows the
 * control's geometry and visibility, the page's draw list and clip regions follow restacking,
 * media fully covered by others drop out of the list, and a sample copies the look unless the
 * media is safe-stopping. The helper reads the draw list the way a renderer would, holding the
 * list lock, and strips the whiteboard entry.
 */
#include <gtest/gtest.h>

#include "RenderStateFixture.h"
#include "entity/designed/uISampledMedia.h"

using namespace visualtest;

namespace {

// The page's draw list without the whiteboard, which always comes first.
std::vector<ISampledMedia*> drawList(TScenePage& Page) {
  // The page is read only through its sampled-page interface, as the render side sees it.
  ISampledPage& sampled = Page;
  // The lock lives until the function returns, so the list is taken and checked under it.
  auto lock = sampled.LockDesignedObjectList();
  std::vector<ISampledMedia*> list = sampled.GetDrawMediaList();
  EXPECT_FALSE(list.empty());
  EXPECT_EQ(list.front(), Page.MediaObject_WhiteBoard->DesignedMedia->AsSampledMedia());
  // Dropping the whiteboard lets callers compare only the media they added.
  list.erase(list.begin());
  return list;
}

TEST(RenderState, FollowsTheControlsGeometryAndVisibility) {
  TRenderStatePage p;
  TColorStateMedia& media = p.Add(QRect(10, 20, 30, 40), Qt::red);
  EXPECT_EQ(media.RenderState().BindRect, QRect(10, 20, 30, 40));
  // The media is moved through its control, and the next RenderState call must report the new
  // place.
  media.Con->setGeometry(50, 60, 70, 80);
  const TMediaRenderState state = media.RenderState();
  EXPECT_EQ(state.BindRect, QRect(50, 60, 70, 80));
  EXPECT_EQ(state.MediaConRect, QRect(50, 60, 70, 80));
  EXPECT_EQ(state.DrawRgn, QRegion(50, 60, 70, 80));
  EXPECT_TRUE(media.IsVisible());
  media.Hide();
  EXPECT_FALSE(media.IsVisible());
  media.Show(true);
  EXPECT_TRUE(media.IsVisible());
}

TEST(RenderState, PageDrawListFollowsRestackingWithoutReadingWidgets) {
  TRenderStatePage p;
  TColorStateMedia& a = p.Add(QRect(0, 0, 50, 50), Qt::red);
  TColorStateMedia& b = p.Add(QRect(25, 25, 50, 50), Qt::green);
  // The list runs bottom to top: a was added first, so b is drawn over it.
  EXPECT_EQ(drawList(p.Page()), (std::vector<ISampledMedia*>{&a, &b}));
  a.Con->raise();
  EXPECT_EQ(drawList(p.Page()), (std::vector<ISampledMedia*>{&b, &a}));
  b.Con->raise();
  EXPECT_EQ(drawList(p.Page()), (std::vector<ISampledMedia*>{&a, &b}));
  // The clipping pass works on the render state: a covers part of nothing
  // now, b (on top) keeps all of itself.
  EXPECT_EQ(b.ClipRgn, QRegion(25, 25, 50, 50));
  // a keeps its 50x50 square minus the 25x25 corner from (25,25) that b covers.
  EXPECT_EQ(a.ClipRgn, QRegion(0, 0, 50, 50).subtracted(QRegion(25, 25, 50, 50)));
}

TEST(RenderState, WithoutDesignPanelMediaStackInListOrder) {
  TRenderStatePage p(false);
  TColorStateMedia& a = p.Add(QRect(0, 0, 50, 50), Qt::red);
  TColorStateMedia& b = p.Add(QRect(0, 0, 50, 50), Qt::green);
  // With no bound control, stacking can only come from the order media were added.
  EXPECT_EQ(a.BindCon(), nullptr);
  // b covers a completely: only b is drawn.
  EXPECT_EQ(drawList(p.Page()), (std::vector<ISampledMedia*>{&b}));
}

TEST(RenderState, SampleCopiesTheLookAndStopsWhenSafeStopping) {
  TRenderStatePage p;
  TColorStateMedia& media = p.Add(QRect(10, 10, 20, 20), Qt::blue);
  media.SetLook(true, 4);
  // Called only for its side effect, so that the sample below sees a set ClipRgn.
  drawList(p.Page());  // the clipping pass sets ClipRgn
  TColorSnapshot snapshot;
  media.Sample(snapshot);
  EXPECT_EQ(snapshot.MediaRect, QRect(10, 10, 20, 20));
  EXPECT_EQ(snapshot.MediaRgn, QRegion(10, 10, 20, 20));
  // The same 20x20 region shifted from (10,10) to the media's own origin.
  EXPECT_EQ(snapshot._MediaRgn, QRegion(0, 0, 20, 20));
  EXPECT_TRUE(snapshot.IsTransparent);
  EXPECT_EQ(snapshot.BlendVal, 4);
  EXPECT_EQ(snapshot.Color, QColor(Qt::blue));
  EXPECT_EQ(media.SampleState.load(), 0);

  media.SafeStop();
  media.SetColor(Qt::yellow);
  media.Sample(snapshot);
  // The colour changed to yellow, yet the snapshot still holds blue, so Sample wrote nothing into
  // it.
  EXPECT_EQ(snapshot.Color, QColor(Qt::blue)) << "a safe-stopping media samples nothing";
  EXPECT_FALSE(media.IsVisible());
  EXPECT_TRUE(media.IsSafeStopped());
}

}  // namespace
