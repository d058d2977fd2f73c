/*
 * TPicturePage fills the media and frame registries, builds a scene page manager on them, and
 * optionally hosts its page on a 400x300 widget. Tests add picture items with AddPicture, using
 * files made by PictureFile, then render the page with Compose. After changing a property on a
 * media, call RefreshMedia, as SetBoardColor does. The members are declared so that Pages comes
 * last.
 */
#pragma once

// A programme of the real media kinds, on a design panel or without one,
// with picture files made in the test and frames composed as a show
// composes them.

#include <QColor>
#include <QImage>
#include <QTemporaryDir>
#include <QWidget>
#include <memory>

#include "business/show/render/uFrameComposer.h"
#include "entity/designed/uMediaObjectRegistry.h"
#include "entity/media/pic/uDesignedMedia_PIC.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/media/uRegisterVideoFrameMediaClasses.h"
#include "entity/media/whiteboard/uMediaObject_WhiteBoard.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageManager.h"
#include "views/designpanel/uPageFace.h"
#include "views/media/uRegisterMediaFaces.h"

namespace visualtest {

class TPicturePage {
 public:
  explicit TPicturePage(bool OnDesignPanel = false) {
    // Both registries are filled before Pages is built, since the manager is given &Registry.
    RegisterMediaObjectClasses(Registry);
    RegisterVideoFrameMediaClasses(FrameRegistry);
    if (OnDesignPanel) {
      Container = std::make_unique<QWidget>();
      Container->resize(400, 300);
    }
    Pages = std::make_unique<TScenePageManager>(&Registry);
    RegisterMediaFaces(Pages->MediaFaces);
    Pages->InitPage();
    // The page face is set only for a design panel; without Container the page has no widget.
    if (Container) Page().SetFace(TPageFace::Over(Container.get()));
    // Discards whatever designed media the whiteboard was left with by InitPage and builds a fresh
    // one with the same arguments AddPicture uses.
    Board().DesignedMedia.reset();
    Board().CreateDesignedMedia(0, false, false, true);
  }
  // Pages goes first, so pages and their media are torn down while the container and the
  // registries still exist.
  ~TPicturePage() { Pages.reset(); }

  TScenePage& Page() { return *Pages->CurrentDesignedPage; }
  TMediaObject_WhiteBoard& Board() {
    // The static_cast assumes the page's whiteboard media is a TMediaObject_WhiteBoard.
    return static_cast<TMediaObject_WhiteBoard&>(*Page().MediaObject_WhiteBoard);
  }
  void SetBoardColor(std::int32_t Bgr) {
    Board().BackGroundColor = Bgr;
    // The colour is applied through RefreshMedia rather than by the assignment alone.
    Board().RefreshMedia();
  }

  // A picture file of W x H in one colour, with an optional second colour
  // in its right half.
  QString PictureFile(const QString& Name, int W, int H, QColor Color, QColor Right = QColor()) {
    QImage image(W, H, QImage::Format_RGB32);
    image.fill(Color);
    // An invalid (default) QColor skips the second colour. For W = 80, columns 40 to 79 take
    // Right.
    if (Right.isValid())
      for (int y = 0; y < H; ++y)
        for (int x = W / 2; x < W; ++x) image.setPixel(x, y, Right.rgb());
    const QString path = Dir.filePath(Name);
    // The file lives in Dir, a temporary directory that is removed together with the fixture.
    image.save(path, "PNG");
    return path;
  }

  TMediaObject_PIC& AddPicture(const QString& Path, const QRect& Rect, int SizeModel = 0,
                               int BorderStyle = 0, int BorderWidth = 1) {
    TDesignedObject& item = Page().FDesignedObjectList->AddMedia("TMediaObject_PIC");
    // AddMedia is asked for a TMediaObject_PIC by name, and the cast relies on getting one.
    auto& pic = static_cast<TMediaObject_PIC&>(*item.MediaObject);
    pic.PICPath = Path;
    pic.Left = Rect.left();
    pic.Top = Rect.top();
    pic.Width = Rect.width();
    pic.Height = Rect.height();
    pic.SizeModel = SizeModel;
    pic.FrameBorderStyle = BorderStyle;
    pic.FrameBorderWidth = BorderWidth;
    // The designed media is created only after every field is set, so it is built from them.
    pic.CreateDesignedMedia(0, false, false, true);
    return pic;
  }

  QImage Compose(QSize Size = QSize(400, 300)) {
    // The default size matches the 400x300 container, so frame and panel pixels line up.
    return TFrameComposer::ComposePage(Page(), FrameRegistry, Size);
  }

  QTemporaryDir Dir;
  TMediaObjectRegistry Registry;
  TVideoFrameMediaRegistry FrameRegistry;
  std::unique_ptr<QWidget> Container;
  std::unique_ptr<TScenePageManager> Pages;
};

}  // namespace visualtest
