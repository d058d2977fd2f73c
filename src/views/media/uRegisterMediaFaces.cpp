/*
 * Fills the registry with makers keyed by media class name. Design-face makers cover the picture,
 * three text kinds and six self-painting kinds. Show-panel makers cover the picture and the video.
 * Every maker downcasts the media it receives with dynamic_cast and returns null on a mismatch, so
 * each key must agree with the class cast to. The text kinds "TMediaObject_Text",
 * "TMediaObject_RollText" and "TMediaObject_DateTime" all share TMediaFace_Text over
 * TDesignedMedia_Text_Basic.
 */
#include "views/media/uRegisterMediaFaces.h"

#include "entity/designed/uMediaFaceRegistry.h"
#include "entity/media/camera/uDesignedMedia_Camera.h"
#include "entity/media/label/uDesignedMedia_Label.h"
#include "entity/media/pic/uDesignedMedia_PIC.h"
#include "entity/media/pic/uMediaObject_PIC.h"
#include "entity/media/picex/uDesignedMedia_PICEx.h"
#include "entity/media/scrolltext/uDesignedMedia_ScrollText.h"
#include "entity/media/soundspectrum/uDesignedMedia_SoundSpectrum.h"
#include "entity/media/text/uDesignedMedia_Text_Basic.h"
#include "entity/media/video/uDesignedMedia_Video.h"
#include "entity/media/video/uMediaObject_Video.h"
#include "views/media/painted/uMediaFace_Painted.h"
#include "views/media/pic/uMediaFace_PIC.h"
#include "views/media/pic/uShowedMedia_PIC.h"
#include "views/media/text/uMediaFace_Text.h"
#include "views/media/video/uShowedMedia_Video.h"

namespace {

// A kind's design face for the designed media class it is made for; a
// designed media of another class (a test's own) gets none.
template <class TFace, class TMedia>
TMediaFaceRegistry::TDesignFaceMaker DesignFace() {
  return [](TDesignedMedia& Media, QWidget* PageContainer) -> std::unique_ptr<IMediaFace> {
    // A media of another class gets a null face instead of a bad cast.
    auto* media = dynamic_cast<TMedia*>(&Media);
    if (!media) return nullptr;
    return std::make_unique<TFace>(*media, PageContainer);
  };
}

// The painted face of a media that paints its own content.
template <class TMedia>
TMediaFaceRegistry::TDesignFaceMaker PaintedFace() {
  return [](TDesignedMedia& Media, QWidget* PageContainer) -> std::unique_ptr<IMediaFace> {
    auto* media = dynamic_cast<TMedia*>(&Media);
    if (!media) return nullptr;
    // The media is passed twice, as the framed media and as the IPaintedContent, so TMedia must
    // convert to both for this to compile.
    return std::make_unique<TMediaFace_Painted>(*media, *media, PageContainer);
  };
}

}  // namespace

void RegisterMediaFaces(TMediaFaceRegistry& Registry) {
  // The picture is the one kind with both a design face and a show-panel mirror besides the video.
  Registry.RegisterDesignFace(QStringLiteral("TMediaObject_PIC"),
                              DesignFace<TMediaFace_PIC, TDesignedMedia_PIC>());
  Registry.RegisterShowedMedia(
      QStringLiteral("TMediaObject_PIC"),
      [](TMediaObject& Media, QWidget* ShowPanel) -> std::unique_ptr<TShowedMedia> {
        // A show-panel media that is not a TMediaObject_PIC gets no mirror.
        auto* picture = dynamic_cast<TMediaObject_PIC*>(&Media);
        if (!picture) return nullptr;
        return std::make_unique<TShowedMedia_PIC>(picture, ShowPanel);
      });
  // The page-flip text and the date-time are read-only texts.
  for (const char* kind : {"TMediaObject_Text", "TMediaObject_RollText", "TMediaObject_DateTime"})
    Registry.RegisterDesignFace(QLatin1String(kind),
                                DesignFace<TMediaFace_Text, TDesignedMedia_Text_Basic>());
  // Scroll text, label, slideshow, video, sound spectrum and camera all use TMediaFace_Painted;
  // each of these designed-media classes must therefore also be an IPaintedContent.
  Registry.RegisterDesignFace(QStringLiteral("TMediaObject_ScrollText"),
                              PaintedFace<TDesignedMedia_ScrollText>());
  Registry.RegisterDesignFace(QStringLiteral("TMediaObject_Label"),
                              PaintedFace<TDesignedMedia_Label>());
  Registry.RegisterDesignFace(QStringLiteral("TMediaObject_PICEx"),
                              PaintedFace<TDesignedMedia_PICEx>());
  Registry.RegisterDesignFace(QStringLiteral("TMediaObject_Video"),
                              PaintedFace<TDesignedMedia_Video>());
  // On the show panel the video gets only TShowedMedia_Video's placeholder panel.
  Registry.RegisterShowedMedia(
      QStringLiteral("TMediaObject_Video"),
      [](TMediaObject& Media, QWidget* ShowPanel) -> std::unique_ptr<TShowedMedia> {
        auto* video = dynamic_cast<TMediaObject_Video*>(&Media);
        if (!video) return nullptr;
        return std::make_unique<TShowedMedia_Video>(video, ShowPanel);
      });
  // Sound spectrum and camera have a design face only; nothing is registered for them on the show
  // panel.
  Registry.RegisterDesignFace(QStringLiteral("TMediaObject_SoundSpectrum"),
                              PaintedFace<TDesignedMedia_SoundSpectrum>());
  Registry.RegisterDesignFace(QStringLiteral("TMediaObject_Camera"),
                              PaintedFace<TDesignedMedia_Camera>());
}
