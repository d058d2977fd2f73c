#pragma once

#include <QImage>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <memory>

class IMediaModule;
class TScenePageManager;

// What the centre of the window shows while a show runs: the show panel in
// the design panel's place, holding the page's show faces and, over them,
// each frame as it goes to the recorder, so the user watches what is
// recorded (cursor and advertising strip included). The mouse passes
// through to the design panel underneath, where the presentation cursor
// and the clicks that pick a media for its action panel are handled.
class TShowPanelMirror {
 public:
  TShowPanelMirror(QWidget* aShowPanel, QWidget* aDesignPanel, IMediaModule* aMediaModule,
                   TScenePageManager* aPages);
  ~TShowPanelMirror();
  TShowPanelMirror(const TShowPanelMirror&) = delete;
  TShowPanelMirror& operator=(const TShowPanelMirror&) = delete;

  // The show started: faces made, the show panel over the design panel.
  void Begin();
  // The show ended: the design panel again, the faces freed.
  void End();
  bool IsShowing() const { return FShowing; }

  // For the show's frame hook: callable on any thread, never blocks on the
  // GUI; only the newest frame is kept, so a busy window skips frames
  // instead of queueing them.
  std::function<void(const QImage&)> FrameHook() const;
  int FramesPainted() const;

 private:
  class TFrameView;
  struct TFrameSlot;

  void FreeShowFaces();

  QPointer<QWidget> pnlShow;
  QPointer<QWidget> pnlDesign;
  IMediaModule* FMediaModule;
  TScenePageManager* FPages;
  std::shared_ptr<TFrameSlot> FSlot;
  QPointer<TFrameView> FView;  // child of pnlShow
  bool FShowing = false;
};
