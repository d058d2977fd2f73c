#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

#include "entity/designed/uIMediaFace.h"

class TDesignedMedia;

// A media's face made of widgets on a page container: the bound control
// (given to the layout library) and the content (the same control or a
// child of it). It follows the controls for the media: a move or resize
// becomes OnFaceMoved, a restack OnFaceRestacked. Lives on the GUI thread.
class TMediaControlFace : public QObject, public IMediaFace {
 public:
  // Over controls made elsewhere; OwnsControls: the face deletes the bound
  // control (and with it the content) when it goes.
  TMediaControlFace(TDesignedMedia& aMedia, QWidget* aBindCon, QWidget* aMediaCon,
                    bool aOwnsControls);
  ~TMediaControlFace() override;

  QWidget* BindCon() const override { return FBindCon.data(); }
  QWidget* MediaCon() const { return FMediaCon.data(); }
  QRect BindRect() const override;
  QRect MediaConRect() const override;
  int StackingIndex() const override;
  void SetBindRect(const QRect& Rect) override;
  void Raise() override;
  void SetVisible(bool Visible) override;
  void SetZoomable(bool Zoomable) override;

  // Where a control lies among its parent's child widgets, bottom first (Qt
  // keeps children in stacking order); -1 without a parent.
  static int SiblingStackingIndex(const QWidget* Con);

 protected:
  // For faces that make their controls after construction.
  explicit TMediaControlFace(TDesignedMedia& aMedia);
  void SetControls(QWidget* aBindCon, QWidget* aMediaCon, bool aOwnsControls);
  // Stops following the controls; a face tearing its controls down calls
  // it first, so that their last events reach no half-gone media.
  void StopFollowing();

  bool eventFilter(QObject* Watched, QEvent* Event) override;

  TDesignedMedia& Media;

 private:
  QPointer<QWidget> FBindCon;
  QPointer<QWidget> FMediaCon;
  bool FOwnsControls = false;
  bool FFollowing = false;
};
