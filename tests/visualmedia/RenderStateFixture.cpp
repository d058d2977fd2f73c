/*
 * Implements the render-state fixture. TColorStateMedia hands its colour to a TColorSnapshot
 * whenever it is sampled, and the snapshot paints that colour into the video bitmap.
 * TRenderStatePage replaces the face of each added picture item with such a media, placed on a
 * child widget of the container when there is one.
 */
#include "RenderStateFixture.h"

#include <QPainter>

#include "views/designpanel/uMediaControlFace.h"
#include "views/designpanel/uPageFace.h"
#include "views/media/uRegisterMediaFaces.h"

namespace visualtest {

void TColorSnapshot::Render(QImage& VideoDCBMP) {
  QPainter painter(&VideoDCBMP);
  // The clip limits the fill of MediaRect to MediaRgn, so parts left out of the region stay
  // untouched.
  painter.setClipRegion(MediaRgn);
  painter.fillRect(MediaRect, Color);
}

TColorStateMedia::TColorStateMedia(TMediaObject* Media, QWidget* Container, const QRect& Rect,
                                   QColor aColor)
    : TRenderStateMedia(Media, QStringLiteral("TVideoFrameMedia_TestColor")), FColor(aColor) {
  if (Container) {
    Con = new QWidget(Container);
    Con->setGeometry(Rect);
    Con->show();
    // The face gets its own child control at Rect, which the control face uses for both of its
    // widget arguments.
    AttachFace(std::make_unique<TMediaControlFace>(*this, Con, Con, true));
  } else {
    PlaceWithoutControls(Rect, Rect);
  }
}

void TColorStateMedia::SampleContent(TVideoFrameMedia& VideoFrameMedia, const TMediaRenderState&) {
  ++SampleContentCalls;
  // Each call is counted, but only a TColorSnapshot receives the colour; other frame media are
  // left unchanged.
  if (auto* color = dynamic_cast<TColorSnapshot*>(&VideoFrameMedia)) color->Color = FColor;
}

TRenderStatePage::TRenderStatePage(bool OnDesignPanel) {
  RegisterMediaObjectClasses(Registry);
  if (OnDesignPanel) {
    Container = std::make_unique<QWidget>();
    Container->resize(400, 300);
    // Qt holds back move and resize events of hidden widgets until they show.
    Container->show();
  }
  Pages = std::make_unique<TScenePageManager>(&Registry);
  RegisterMediaFaces(Pages->MediaFaces);
  Pages->InitPage();
  if (Container) Page().SetFace(TPageFace::Over(Container.get()));
}

TColorStateMedia& TRenderStatePage::Add(const QRect& Rect, QColor Color) {
  TDesignedObject& item = Page().FDesignedObjectList->AddMedia("TMediaObject_PIC");
  TMediaObject& media = *item.MediaObject;
  media.ScenePage = &Page();
  auto face = std::make_unique<TColorStateMedia>(&media, Container.get(), Rect, Color);
  TColorStateMedia& ref = *face;
  // The media object now owns the face, so the returned reference lasts only as long as the media
  // keeps it.
  media.DesignedMedia = std::move(face);
  return ref;
}

}  // namespace visualtest
