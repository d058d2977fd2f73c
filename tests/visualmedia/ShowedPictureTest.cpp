/*
 * Checks when a shown picture media places a high-quality image control on the show panel. Each
 * case builds a fresh picture media at (30,40,100,50) and swaps in the path under test. Only a
 * decodable picture file with a panel gets a control, and that control is stretched to the media's
 * rectangle.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QWidget>

#include "PagePictureFixture.h"
#include "views/hqimage/uTsHQImage.h"
#include "views/media/pic/uShowedMedia_PIC.h"

using namespace visualtest;

namespace {

// The show panel mirrors a picture only when its file is a picture; it is
// stretched over the media's rectangle.
TEST(ShowedPicture, PlacedStretchedOnlyForAReadablePicture) {
  TPicturePage p;
  QWidget pnlShow;
  pnlShow.resize(400, 300);
  // A real 20x10 blue picture.
  const QString good = p.PictureFile("blue.png", 20, 10, Qt::blue);
  const QString garbage = p.Dir.filePath("garbage.png");
  {
    QFile f(garbage);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    // Text under a .png name: the file exists but cannot be decoded.
    f.write("not a picture");
  }
  const struct {
    const char* name;
    QString path;
    QWidget* panel;
    bool placed;
  } cases[] = {
      {"readable picture", good, &pnlShow, true},
      {"no show panel", good, nullptr, false},
      {"missing file", p.Dir.filePath("none.png"), &pnlShow, false},
      {"a folder", p.Dir.path(), &pnlShow, false},
      {"undecodable file", garbage, &pnlShow, false},
      {"no file chosen", QString(), &pnlShow, false},
  };
  for (const auto& c : cases) {
    // The media starts with the good file, so only the path under test differs between cases.
    TMediaObject_PIC& pic = p.AddPicture(good, QRect(30, 40, 100, 50));
    pic.PICPath = c.path;
    // Destroyed at the end of each pass, which the check after the loop relies on.
    TShowedMedia_PIC showed(&pic, c.panel);
    ASSERT_EQ(showed.Image() != nullptr, c.placed) << c.name;
    if (!c.placed) continue;
    EXPECT_EQ(showed.Image()->parentWidget(), &pnlShow);
    EXPECT_EQ(showed.Image()->geometry(), QRect(30, 40, 100, 50));
    EXPECT_EQ(showed.Image()->SizeModel(), 0);
    // The 20x10 picture is scaled to 100x50.
    EXPECT_EQ(showed.Image()->TmpBMP().size(), QSize(100, 50)) << "stretched to the rectangle";
  }
  // The controls go with their showed media.
  EXPECT_TRUE(pnlShow.findChildren<TTsHQImage*>().isEmpty());
}

}  // namespace
