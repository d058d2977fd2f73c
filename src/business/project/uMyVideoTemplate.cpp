/*
 * Builds a three-page demonstration programme and writes it, with the five pictures it shows, into
 * a folder as a project file. Write draws every picture in memory, stores each one as PNG through
 * TSafeFileWriter, then sets up its own registry, page manager and project manager on default
 * settings, calls Build and saves. Build fills the current page, adds a page with AddPage(true)
 * and fills that one too. Each page gets its media from addText and addPicture, its board from
 * setBoard, and its layout in the current view from arrange. PictureFiles fixes the picture names
 * and their order; the pictures array in Write and the indices given to path() in Build both
 * depend on that order.
 */
#include "business/project/uMyVideoTemplate.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QStringList>
#include <algorithm>

#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "common/params/uSystemParameter.h"
#include "entity/designed/uDesignedObject.h"
#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uMediaObjectRegistry.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/text/uMediaObject_Text.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageList.h"
#include "entity/programme/uScenePageManager.h"
#include "entity/programme/views/uPageView.h"
#include "entity/programme/views/uPageViewItem.h"
#include "entity/programme/views/uPageViewMediaItem.h"
#include "platform/files/uSafeFileWriter.h"

namespace {

// Colours are stored as 0x00BBGGRR.
constexpr std::int32_t BGR(int r, int g, int b) {
  // Red is the low byte and blue the third: BGR(255, 230, 120) is 0x0078E6FF. Each component must
  // lie in 0..255, or it spills into the next one.
  return r | (g << 8) | (b << 16);
}

// The pictures are drawn, not loaded: the same bytes on every machine.
QImage gradientBackground(QSize size, QColor top, QColor bottom) {
  // Format_RGB32 has no alpha, so the picture is opaque; the fillRect below covers every pixel
  // before anything else is drawn.
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  QLinearGradient g(0, 0, 0, size.height());
  g.setColorAt(0, top);
  g.setColorAt(1, bottom);
  p.fillRect(image.rect(), g);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  // Six translucent white discs with alpha 18 to 38 and diameter 60 to 235, stepping left by 70 px
  // from 40 px off the right edge, on rows y = 60, 150 and 240 in turn. For i = 5: alpha 38, d =
  // 235, y = 240.
  for (int i = 0; i < 6; ++i) {
    p.setBrush(QColor(255, 255, 255, 18 + i * 4));
    const int d = 60 + i * 35;
    p.drawEllipse(QPoint(size.width() - 40 - i * 70, 60 + (i % 3) * 90), d / 2, d / 2);
  }
  return image;
}

QImage emblem(int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(QColor(255, 0, 255));  // the colour key: the picture's top-left pixel
  QPainter p(&image);
  // Antialiasing is off, so edge pixels are either key colour or disc colour, never a blend that
  // the key would not match.
  p.setRenderHint(QPainter::Antialiasing, false);
  QRadialGradient g(side / 2.0, side / 2.0, side / 2.0);
  g.setColorAt(0, QColor(255, 214, 90));
  g.setColorAt(1, QColor(220, 90, 30));
  p.setBrush(g);
  p.setPen(Qt::NoPen);
  // The 4-pixel margin keeps the corners, and so the top-left pixel, in the key colour; for side
  // 96 the disc is 88 pixels across.
  p.drawEllipse(QRect(4, 4, side - 8, side - 8));
  QPainterPath play;
  // A play triangle in fractions of the side; for side 96 its points are (38.4, 28.8), (69.12, 48)
  // and (38.4, 67.2).
  play.moveTo(side * 0.40, side * 0.30);
  play.lineTo(side * 0.72, side * 0.50);
  play.lineTo(side * 0.40, side * 0.70);
  play.closeSubpath();
  p.fillPath(play, Qt::white);
  return image;
}

QImage landscape(QSize size, QColor sky, QColor hill, QColor sun) {
  QImage image(size, QImage::Format_RGB32);
  QPainter p(&image);
  p.fillRect(image.rect(), sky);
  p.setRenderHint(QPainter::Antialiasing);
  p.setPen(Qt::NoPen);
  p.setBrush(sun);
  // The sun sits three quarters across and a quarter down, with radius height / 8; for 240 x 180
  // that is centre (180, 45), radius 22.
  p.drawEllipse(QPoint(size.width() * 3 / 4, size.height() / 4), size.height() / 8,
                size.height() / 8);
  QPainterPath hills;
  hills.moveTo(0, size.height());
  hills.lineTo(0, size.height() * 0.65);
  // The hill line starts at 65% of the height on the left, ends a first curve at 55% across and
  // 70% down, and ends a second at the right edge, 60% down; for 240 x 180 that is y 117, then
  // (132, 126), then (240, 108).
  hills.quadTo(size.width() * 0.3, size.height() * 0.35, size.width() * 0.55, size.height() * 0.7);
  hills.quadTo(size.width() * 0.8, size.height() * 0.5, size.width(), size.height() * 0.6);
  hills.lineTo(size.width(), size.height());
  hills.closeSubpath();
  p.fillPath(hills, hill);
  p.setPen(QPen(QColor(255, 255, 255), 3));
  p.setBrush(Qt::NoBrush);
  // A 3-pixel white frame on the rectangle from (1, 1) to (237, 177) for a 240 x 180 picture.
  p.drawRect(image.rect().adjusted(1, 1, -2, -2));
  return image;
}

// A media object with its rectangle on the design panel; its position in the vector passed to
// arrange is its stacking order.
struct TPlacement {
  TMediaObject* media;
  QRect rect;
};

// Places the media in the page's first view in the order given, the
// whiteboard at the bottom, item for item as saving the view on the design
// panel stores them (the whiteboard last, without a control of its own to
// take a size from), so the opened demonstration is not "changed".
void arrange(TScenePage& page, const std::vector<TPlacement>& placements) {
  // The items go into the page's CurrentView, which must already be set.
  TPageViewItem* view = page.PageView->CurrentView;
  for (const TPlacement& p : placements) {
    // Every placed media object must be a TFramedMediaObject; its own frame is set to the same
    // rectangle as its view item.
    auto* framed = static_cast<TFramedMediaObject*>(p.media);
    framed->Left = p.rect.left();
    framed->Top = p.rect.top();
    framed->Width = p.rect.width();
    framed->Height = p.rect.height();
  }
  // Items in the page's media order; the stacking is the order given.
  TDesignedObjectList& list = *page.FDesignedObjectList;
  // Walking the page's media list, not the placements, makes the items follow media order; a media
  // object without a placement gets no item.
  for (int i = 0; i < list.Count(); ++i) {
    TMediaObject* media = list.Item(i).MediaObject.get();
    const auto placed = std::find_if(placements.begin(), placements.end(),
                                     [media](const TPlacement& p) { return p.media == media; });
    if (placed == placements.end()) continue;
    TPageViewMediaItem& item = view->PageViewMediaList.Add();
    item.MediaObject = media;
    // The index in placements: on the opening page the logo gets 0, the title 1 and the subtitle
    // 2.
    item.ZIndex = static_cast<int>(placed - placements.begin());
    item.Left = placed->rect.left();
    item.Top = placed->rect.top();
    item.Width = placed->rect.width();
    item.Height = placed->rect.height();
  }
  // The whiteboard item gets ZIndex -1, below every media item, and no size; the list is sorted
  // only after it is added.
  TPageViewMediaItem& board = view->PageViewMediaList.Add();
  board.MediaObject = page.MediaObject_WhiteBoard.get();
  board.ZIndex = -1;
  view->PageViewMediaList.SortOrderMediaList();
}

TMediaObject_Text& addText(TScenePage& page, const QString& text, int pixels, std::int32_t colour,
                           std::int32_t background, bool transparent) {
  auto& t = static_cast<TMediaObject_Text&>(
      *page.FDesignedObjectList->AddMedia(QStringLiteral("TMediaObject_Text")).MediaObject);
  t.Text = text;
  // The size goes in negated: 48 pixels is stored as -48.
  t.Memo.Font.Height = -pixels;
  t.Memo.Font.Color = colour;
  t.BackGroundColor = background;
  // Where transparent is true the callers pass 0 as background.
  t.IsTransparent = transparent;
  return t;
}

TMediaObject_PIC& addPicture(TScenePage& page, const QString& path, std::int32_t sizeModel,
                             bool transparent) {
  auto& pic = static_cast<TMediaObject_PIC&>(
      *page.FDesignedObjectList->AddMedia(QStringLiteral("TMediaObject_PIC")).MediaObject);
  pic.PICPath = path;
  pic.SizeModel = sizeModel;
  pic.IsTransparent = transparent;
  return pic;
}

// The board takes the whole panel size; an empty picture path leaves only the colour.
void setBoard(TScenePage& page, const QString& picture, std::int32_t colour, QSize panel) {
  auto& board = static_cast<TMediaObject_WhiteBoard&>(*page.MediaObject_WhiteBoard);
  board.BackGroundPICPath = picture;
  board.BackGroundColor = colour;
  board.Width = panel.width();
  board.Height = panel.height();
}

}  // namespace

// Index 0 is the opening background, 1 the emblem (shown on two pages), 2 and 3 the two
// landscapes, 4 the closing background.
QStringList TMyVideoTemplate::PictureFiles() {
  return {QStringLiteral("pic/片头背景.png"), QStringLiteral("pic/标志.png"),
          QStringLiteral("pic/春.png"), QStringLiteral("pic/秋.png"),
          QStringLiteral("pic/片尾背景.png")};
}

QString TMyVideoTemplate::Write(const QString& Folder) {
  const QDir dir(Folder);
  // mkpath creates Folder and its "pic" folder together; if it fails, nothing has been written.
  if (!QDir().mkpath(dir.filePath(QStringLiteral("pic"))))
    return QStringLiteral("cannot create %1").arg(dir.filePath(QStringLiteral("pic")));

  TSystemParameter settings;  // defaults: the panel and video sizes a new programme has
  const QSize panel(settings.DesignPanelWidth, settings.DesignPanelHeight);
  const QStringList names = PictureFiles();
  // Must keep the order and count of PictureFiles, since the loop below indexes both by the same
  // i.
  const QImage pictures[] = {
      gradientBackground(panel, QColor(24, 60, 140), QColor(8, 16, 48)),
      emblem(96),
      landscape(QSize(240, 180), QColor(150, 205, 245), QColor(70, 160, 70), QColor(255, 230, 80)),
      landscape(QSize(240, 180), QColor(250, 200, 140), QColor(190, 100, 40), QColor(255, 120, 60)),
      gradientBackground(panel, QColor(70, 20, 60), QColor(20, 6, 24)),
  };
  // Each picture is encoded into memory first, so a failed encoding writes nothing for it;
  // pictures already written stay when a later one fails.
  for (int i = 0; i < names.size(); ++i) {
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    const QString file = dir.filePath(names[i]);
    if (!pictures[i].save(&buffer, "PNG")) return QStringLiteral("cannot encode %1").arg(file);
    const TSafeFileWriter::TResult written = TSafeFileWriter::Write(file, png);
    if (!written.Ok())
      return QStringLiteral("cannot write %1: %2")
          .arg(file, QString::fromStdString(written.SystemMessage()));
  }

  // A registry and managers of its own, apart from the running program's; InitPage gives the one
  // blank page that Build starts on.
  TMediaObjectRegistry registry;
  RegisterMediaObjectClasses(registry);
  TScenePageManager pages(&registry);
  TConsoleProjectDialogs dialogs(false);
  TProjectManager projects(pages, &settings, dialogs);
  pages.InitPage();
  Build(pages, dir.absolutePath(), panel);

  const QString file = dir.filePath(QStringLiteral("我的视频.cyp"));
  // SetSaveProject names the target before Save; a failed Save leaves its reason in
  // SaveProject.LastError.
  projects.SetSaveProject(file);
  if (!projects.Save())
    return QStringLiteral("cannot write %1: %2").arg(file, projects.SaveProject.LastError);
  return {};
}

void TMyVideoTemplate::Build(TScenePageManager& pages, const QString& Folder, QSize panel) {
  const QStringList names = PictureFiles();
  // Folder is absolute here (Write passes absolutePath()), so the stored picture paths are
  // absolute with native separators.
  auto path = [&](int i) { return QDir::toNativeSeparators(Folder + QLatin1Char('/') + names[i]); };

  {  // the opening page: a title over a picture background with a keyed emblem
    TScenePage& page = *pages.CurrentDesignedPage;
    page.PageName = QStringLiteral("片头");
    page.Note = QStringLiteral("标题页");
    setBoard(page, path(0), BGR(0, 0, 0), panel);
    auto& title = addText(page, QStringLiteral("我的视频"), 48, BGR(255, 255, 255), 0, true);
    auto& subtitle =
        addText(page, QStringLiteral("用图片和文字讲一个故事"), 22, BGR(255, 230, 120), 0, true);
    auto& logo = addPicture(page, path(1), 0, true);
    arrange(page,
            {{&logo, QRect(40, 30, 96, 96)},
             {&title, QRect(150, 150, 300, 64)},
             {&subtitle, QRect(150, 230, 300, 36)}});
  }
  // The next block relies on AddPage(true) leaving the new page as CurrentDesignedPage.
  pages.AddPage(true);
  {  // two pictures with captions on a plain whiteboard
    TScenePage& page = *pages.CurrentDesignedPage;
    page.PageName = QStringLiteral("四季");
    setBoard(page, QString(), BGR(255, 255, 255), panel);
    auto& spring = addPicture(page, path(2), 0, false);
    auto& autumn = addPicture(page, path(3), 0, false);
    spring.FrameBorderStyle = 1;
    spring.FrameBorderWidth = 3;
    spring.FrameBorderColor = BGR(40, 120, 40);
    autumn.FrameBorderStyle = 1;
    autumn.FrameBorderWidth = 3;
    autumn.FrameBorderColor = BGR(160, 80, 20);
    auto& left =
        addText(page, QStringLiteral("春"), 28, BGR(40, 120, 40), BGR(255, 255, 255), false);
    auto& right =
        addText(page, QStringLiteral("秋"), 28, BGR(160, 80, 20), BGR(255, 255, 255), false);
    auto& heading =
        addText(page, QStringLiteral("一年四季"), 32, BGR(255, 255, 255), BGR(40, 60, 120), false);
    arrange(page,
            {{&heading, QRect(0, 10, panel.width(), 50)},
             {&spring, QRect(30, 76, 240, 180)},
             {&autumn, QRect(panel.width() - 270, 76, 240, 180)},
             {&left, QRect(30, 270, 240, 40)},
             {&right, QRect(panel.width() - 270, 270, 240, 40)}});
  }
  pages.AddPage(true);
  {  // the closing page
    TScenePage& page = *pages.CurrentDesignedPage;
    page.PageName = QStringLiteral("片尾");
    setBoard(page, path(4), BGR(0, 0, 0), panel);
    auto& thanks = addText(page, QStringLiteral("谢谢收看"), 40, BGR(255, 255, 255), 0, true);
    // The emblem picture again, with size model 1 instead of 0.
    auto& logo = addPicture(page, path(1), 1, true);
    arrange(page, {{&thanks, QRect(160, 80, 260, 60)}, {&logo, QRect(240, 170, 96, 96)}});
  }
}
