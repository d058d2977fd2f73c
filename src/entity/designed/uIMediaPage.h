#pragma once

class IPageFace;
class TACSSoundSpectrum;
class QWidget;
class TDesignedObjectList;
class TMediaFaceRegistry;
class TMediaObject;
class TScenePage;

// What the designed objects and their media need of the page they are on.
// The page (TScenePage) implements it; the designed-object code reaches its
// page only through here, so it never includes the programme's units.
class IMediaPage {
 public:
  virtual ~IMediaPage() = default;

  // The page as the programme knows it (opaque here), for the media kinds
  // that work with the programme.
  virtual TScenePage* AsScenePage() = 0;
  // The page's panel on the design panel and its container widget; nullptr
  // without one.
  virtual IPageFace* Face() const = 0;
  virtual QWidget* PageContainer() const = 0;
  // The view layer's faces of the media kinds; nullptr without a programme.
  virtual const TMediaFaceRegistry* MediaFaces() const = 0;
  virtual TDesignedObjectList* DesignedObjects() const = 0;
  virtual TMediaObject* WhiteBoard() const = 0;
  // The stacking position of a control on the page, bottom first.
  virtual int GetConZOrder(const QWidget* Con) const = 0;
  // A show is playing (not paused, not stopped).
  virtual bool IsShowPlaying() const { return false; }
  // The page's media may play in the show now: a show is playing and no
  // view of another page is locked for playing.
  virtual bool CanPlayPageMedia() const { return false; }
  // The program's listener to the sound input; nullptr without one.
  virtual TACSSoundSpectrum* SoundSpectrum() const { return nullptr; }
};
