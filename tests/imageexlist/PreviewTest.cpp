/*
 * Checks the picture preview on its own and inside the editor. LoadScaled must decode to the
 * panel's size, show PanelColor through transparency, and return a null image for a missing file.
 * The preview takes a clock function, so Busy, Repainting and Shown are stepped by advancing a
 * counter rather than by waiting. The editor tests check that row clicks, arrow keys, "图像预览" and
 * the automatic preview timer drive the preview, with the fixture's Now as the clock.
 */
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QTest>
#include <QToolButton>
#include <QTreeWidget>

#include "ImageExListFixture.h"
#include "common/components/picshow/uPicShowEffects.h"
#include "views/media/picex/uPicShowPreview.h"

namespace {

// Every test picture has one colour, so its centre pixel stands for the whole picture.
QColor Centre(const QImage& Image) {
  return Image.pixelColor(Image.width() / 2, Image.height() / 2);
}

// A 2400 x 1800 picture must come back exactly 179 x 169. The green is checked within a margin,
// since JPEG does not keep colours exactly.
TEST(PicShowPreview, DecodesPicturesAtThePanelSize) {
  QTemporaryDir dir;
  const QSize panel(179, 169);
  const QString large = dir.filePath(QStringLiteral("large.jpg"));
  QImage big(2400, 1800, QImage::Format_RGB32);
  big.fill(QColor(0, 200, 0));
  ASSERT_TRUE(big.save(large));
  const QImage scaled = TPicShowPreview::LoadScaled(large, panel);
  EXPECT_EQ(scaled.size(), panel);
  const QColor green = Centre(scaled);
  EXPECT_LT(green.red(), 20);
  EXPECT_GT(green.green(), 180);

  // A transparent picture shows the panel behind it.
  const QString clear = dir.filePath(QStringLiteral("clear.png"));
  QImage transparent(10, 10, QImage::Format_ARGB32);
  transparent.fill(Qt::transparent);
  ASSERT_TRUE(transparent.save(clear));
  EXPECT_EQ(Centre(TPicShowPreview::LoadScaled(clear, panel)), TPicShowPreview::PanelColor());

  EXPECT_TRUE(
      TPicShowPreview::LoadScaled(dir.filePath(QStringLiteral("none.png")), panel).isNull());
}

TEST(PicShowPreview, PlaysTheTransitionOnItsClockAndRepaintsOnlyMeanwhile) {
  QTemporaryDir dir;
  auto picture = [&](const char* name, const QColor& colour) {
    QImage image(8, 8, QImage::Format_RGB32);
    image.fill(colour);
    const QString path = dir.filePath(QString::fromLatin1(name));
    EXPECT_TRUE(image.save(path));
    return path;
  };
  // The preview reads this counter as its clock.
  std::int64_t now = 5000;
  TPicShowPreview preview(nullptr, [&now] { return now; });
  preview.resize(40, 30);
  preview.show();

  // An unreadable file shows the empty panel.
  preview.SetPic(dir.filePath(QStringLiteral("missing.png")));
  preview.Execute();
  EXPECT_EQ(Centre(preview.Shown()), TPicShowPreview::PanelColor());

  // With effects off, Execute shows the new picture at once: not busy, not repainting.
  preview.PicShowEx().EnableEffect(false);
  preview.SetPic(picture("red.png", Qt::red));
  preview.Execute();
  EXPECT_FALSE(preview.Busy());
  EXPECT_FALSE(preview.Repainting());
  EXPECT_EQ(preview.Shown().size(), QSize(40, 30));
  EXPECT_EQ(Centre(preview.Shown()), QColor(Qt::red));

  // With effect style 1 on, Execute starts a transition that is busy and repainting, and still
  // shows red.
  preview.PicShowEx().EnableEffect(true);
  preview.PicShowEx().SetStyle(1);
  preview.SetPic(picture("blue.png", Qt::blue));
  preview.Execute();
  EXPECT_TRUE(preview.Busy());
  EXPECT_TRUE(preview.Repainting());
  // It starts from what was shown.
  EXPECT_EQ(Centre(preview.Shown()), QColor(Qt::red));
  // Advancing the clock alone, with no events, ends the transition, so the next read shows blue.
  now += TPicShowEx::DefaultDuration;
  EXPECT_FALSE(preview.Busy());
  EXPECT_EQ(Centre(preview.Shown()), QColor(Qt::blue));
  // The next repaint is the last one.
  QTRY_VERIFY_WITH_TIMEOUT(!preview.Repainting(), 1000);
}

// The editor's preview of the selected picture.
TEST_F(ImageExListFixture, ClickedRowIsPreviewedWithItsEffect) {
  // Row a has style 5, and row b's style 0 is the random effect.
  FillList({"a.png", "b.png", "c.png"}, {5, 0, 9});
  Open();
  // The colour of b.png, read from its file.
  const QColor second = QImage(List.Item(1).ImagePath).pixelColor(0, 0);

  Form->EnableEffectBox()->click();  // off: the picture changes directly
  ClickRow(1);
  EXPECT_FALSE(Form->Preview()->Busy());
  EXPECT_EQ(Centre(Form->Preview()->Shown()), second);

  Form->EnableEffectBox()->click();  // on
  ClickRow(0);
  EXPECT_TRUE(Form->Preview()->Busy());
  // A row's own effect number is used as it is.
  EXPECT_EQ(Form->Preview()->PicShowEx().Style(), 5);
  EXPECT_TRUE(Form->List()->hasFocus());
  // "随机效果" draws one of the effects.
  ClickRow(1);
  // The random effect draws a style between 1 and EffectCount inclusive.
  const int drawn = Form->Preview()->PicShowEx().Style();
  EXPECT_GE(drawn, 1);
  EXPECT_LE(drawn, TPicShowEffects::EffectCount);
  // "图像预览" plays the selected row again, from its start.
  Now += 400;
  Click("图像预览");
  EXPECT_EQ(Form->Preview()->PicShowEx().StartTime(), Now);
  Now += TPicShowEx::DefaultDuration;
  EXPECT_EQ(Centre(Form->Preview()->Shown()), second);
}

// With effects off, each arrow key moves the selection and shows the neighbour's picture at once.
// A second Up at row 0 stays there, and the chooser remains shown.
TEST_F(ImageExListFixture, ArrowKeysSelectAndPreviewTheNeighbour) {
  FillList({"a.png", "b.png", "c.png"});
  Open();
  Form->EnableEffectBox()->click();  // off
  ClickRow(0);
  QTest::keyClick(Form->List(), Qt::Key_Down);
  EXPECT_EQ(SelectedRows(), QList<int>({1}));
  EXPECT_EQ(Centre(Form->Preview()->Shown()), QImage(List.Item(1).ImagePath).pixelColor(0, 0));
  QTest::keyClick(Form->List(), Qt::Key_Up);
  QTest::keyClick(Form->List(), Qt::Key_Up);  // nothing above the first row
  EXPECT_EQ(SelectedRows(), QList<int>({0}));
  EXPECT_EQ(Centre(Form->Preview()->Shown()), QImage(List.Item(0).ImagePath).pixelColor(0, 0));
  EXPECT_TRUE(Form->EffectChooser()->isVisible());
}

// Without the automatic mode the preview moves on as soon as a transition
// is over, and at the last row gives the chooser back.
TEST_F(ImageExListFixture, AutomaticPreviewRunsToTheLastRowAndStops) {
  // Each picture has style 1 so every step runs a transition. The timer slot is called directly,
  // and a row moves on only after DefaultDuration has passed. After the last row the run stops and
  // the chooser returns.
  FillList({"a.png", "b.png", "c.png"}, {1, 1, 1});
  Open();
  ClickRow(0);
  Form->AutoPreviewButton()->click();
  EXPECT_TRUE(Form->AutoPreviewRunning());
  EXPECT_FALSE(Form->ComboBoxVisible());
  EXPECT_FALSE(Form->EffectChooser()->isVisible());
  EXPECT_TRUE(Form->Preview()->Busy());

  // No time has passed, so the selection stays on row 0.
  Form->OnAutoPreviewTimer();  // the transition still runs
  EXPECT_EQ(SelectedRows(), QList<int>({0}));
  for (int row : {1, 2}) {
    Now += TPicShowEx::DefaultDuration;
    Form->OnAutoPreviewTimer();
    EXPECT_EQ(SelectedRows(), QList<int>({row}));
    EXPECT_TRUE(Form->Preview()->Busy());
    EXPECT_FALSE(Form->EffectChooser()->isVisible());
  }
  Now += TPicShowEx::DefaultDuration;
  Form->OnAutoPreviewTimer();
  EXPECT_FALSE(Form->AutoPreviewRunning());
  EXPECT_TRUE(Form->ComboBoxVisible());
  EXPECT_TRUE(Form->EffectChooser()->isVisible());
  EXPECT_EQ(SelectedRows(), QList<int>({2}));
}

// With a pause of 2, the row does not move at 1500 on the clock but does at 2000. The pause is
// therefore counted from when row 0 started.
TEST_F(ImageExListFixture, AutomaticPreviewInAutoModeWaitsThePause) {
  FillList({"a.png", "b.png", "c.png"}, {1, 1, 1});
  Open();
  Form->AutoModelBox()->click();
  Form->PauseTimeEdit()->setText(QStringLiteral("2"));
  ClickRow(0);
  Form->AutoPreviewButton()->click();
  Now += 1500;  // the transition is over, the pause is not
  Form->OnAutoPreviewTimer();
  EXPECT_EQ(SelectedRows(), QList<int>({0}));
  Now += 500;
  Form->OnAutoPreviewTimer();
  EXPECT_EQ(SelectedRows(), QList<int>({1}));

  // A click on the list ends the automatic preview.
  ClickRow(2);
  EXPECT_FALSE(Form->AutoPreviewRunning());
  EXPECT_TRUE(Form->EffectChooser()->isVisible());
}

}  // namespace
