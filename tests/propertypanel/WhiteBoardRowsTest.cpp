/*
 * Checks that the whiteboard's width and height rows snap a typed size, derive the other side from
 * the 400 by 300 video size set in SetUp, and store the result in the system parameters as the
 * design panel's size.
 */
#include <QApplication>
#include <QTest>

#include "PropertyPanelFixture.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"

namespace {

// The page size rows move in steps of 4 and keep the video's proportions;
// the result becomes the design panel's size.
struct TPageSizeCase {
  const char* Row;
  const char* Typed;
  int Width;
  int Height;
};

class WhiteBoardSizeRows : public PropertyPanelFixture,
                           public ::testing::WithParamInterface<TPageSizeCase> {
 protected:
  // Builds a system object and publishes it through the global Sys, whose parameters hold the
  // video size read here and receive the design panel size.
  void SetUp() override {
    PropertyPanelFixture::SetUp();
    FSys = std::make_unique<TSystem>();
    Sys = FSys.get();
    FSys->FPublicObject = std::make_unique<TPublic>(nullptr);
    Settings = FSys->FPublicObject->FPubParameter->SystemParameter.get();
    Settings->VideoWidth = 400;
    Settings->VideoHeight = 300;
  }
  // Drops the system object before the fixture tears down the manager and window.
  void TearDown() override {
    FSys.reset();
    PropertyPanelFixture::TearDown();
  }
  std::unique_ptr<TSystem> FSys;
  TSystemParameter* Settings = nullptr;
};

TEST_P(WhiteBoardSizeRows, SnapKeepProportionsAndSizeTheDesignPanel) {
  auto board = Media<TMediaObject_WhiteBoard>();
  board->Width = 400;
  board->Height = 300;
  Show(*board);
  EXPECT_EQ(Grid->Title(), QStringLiteral("媒体设置  (背景)"));
  TypeInto(RowNamed(QString::fromUtf8(GetParam().Row)), QString::fromLatin1(GetParam().Typed));
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  EXPECT_EQ(board->Width, GetParam().Width);
  EXPECT_EQ(board->Height, GetParam().Height);
  EXPECT_EQ(RowNamed("宽度")->DisplayText(), QString::number(GetParam().Width));
  EXPECT_EQ(RowNamed("高度")->DisplayText(), QString::number(GetParam().Height));
  EXPECT_EQ(Settings->DesignPanelWidth, GetParam().Width);
  EXPECT_EQ(Settings->DesignPanelHeight, GetParam().Height);
}

// The derived side equals the proportional value cut down to a multiple of 4: 396 wide gives 396 ×
// 300 / 400 = 297, expected 296; 148 high gives 197.3, expected 196; 99999 stops at 4096, giving
// 3072.
INSTANTIATE_TEST_SUITE_P(
    PageSize, WhiteBoardSizeRows,
    ::testing::Values(TPageSizeCase{"宽度", "403", 404, 300},  // 3 more: one step up
                      TPageSizeCase{"宽度", "399", 396, 296},  // 1 less: one step down
                      TPageSizeCase{"宽度", "800", 800, 600},
                      TPageSizeCase{"高度", "150", 196, 148},  // rounded down to 148 first
                      TPageSizeCase{"宽度", "99999", 4096, 3072}));

}  // namespace
