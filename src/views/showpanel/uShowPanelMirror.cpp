/*
 * Mirrors each frame the output thread renders into a widget laid over the design panel while a
 * show runs. The frame hook stores only the newest frame in a shared slot under its mutex. It
 * posts at most one queued update at a time to the view. The view's paint copies that frame,
 * clears the pending flag, draws it and counts it. Begin resets the slot, places the show panel,
 * makes the show faces and attaches the view to the slot. End detaches the view, drops the frame,
 * hides the panel and frees the faces on every page.
 */
#include "views/showpanel/uShowPanelMirror.h"

#include <QMetaObject>
#include <QPainter>
#include <atomic>
#include <mutex>

#include "entity/designed/uDesignedObjectList.h"
#include "entity/designed/uMediaObject.h"
#include "entity/mediamodule/uIMediaModule.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageList.h"
#include "entity/programme/uScenePageManager.h"

// The newest frame, handed from the output thread to the window.
struct TShowPanelMirror::TFrameSlot {
  // Guards only Frame; the two flags are atomics and are touched without the lock.
  std::mutex Lock;
  QImage Frame;  // shares the recorder's picture: one pooled buffer at most
  // Set by the hook when it posts an update, and cleared by the paint or when no view is attached,
  // so updates never pile up in the queue.
  std::atomic<bool> UpdatePending{false};
  // Counts only real frames drawn, not the white fill; Begin resets it to zero.
  std::atomic<int> Painted{0};
  // Null once End detaches the view or the widget is destroyed; the hook then stops posting.
  QPointer<QWidget> View;
};

class TShowPanelMirror::TFrameView : public QWidget {
 public:
  TFrameView(QWidget* Parent, std::shared_ptr<TFrameSlot> Slot)
      : QWidget(Parent), FSlot(std::move(Slot)) {
    setObjectName(QStringLiteral("ShowFrameView"));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    // Every pixel is painted on each pass (white, or the frame plus black margins), so Qt need not
    // clear the background first.
    setAttribute(Qt::WA_OpaquePaintEvent);
  }

 protected:
  void paintEvent(QPaintEvent*) override {
    QImage frame;
    {
      std::lock_guard lock(FSlot->Lock);
      // Only the copy is made under the lock, so the hook never waits for a paint to finish.
      frame = FSlot->Frame;
    }
    // Cleared before drawing, so a frame arriving during the paint posts a fresh update instead of
    // being lost.
    FSlot->UpdatePending = false;
    QPainter painter(this);
    if (frame.isNull()) {
      painter.fillRect(rect(), Qt::white);
      return;
    }
    // The frame is the panel's size (plus any advertising strip below).
    painter.drawImage(QPoint(0, 0), frame);
    // Example: an 800x600 frame on a 1024x768 view gets a black strip 224 wide on the right and
    // one 168 high below.
    if (frame.width() < width())
      painter.fillRect(QRect(frame.width(), 0, width() - frame.width(), height()), Qt::black);
    if (frame.height() < height())
      painter.fillRect(QRect(0, frame.height(), width(), height() - frame.height()), Qt::black);
    ++FSlot->Painted;
  }

 private:
  std::shared_ptr<TFrameSlot> FSlot;
};

TShowPanelMirror::TShowPanelMirror(QWidget* aShowPanel, QWidget* aDesignPanel,
                                   IMediaModule* aMediaModule, TScenePageManager* aPages)
    : pnlShow(aShowPanel),
      pnlDesign(aDesignPanel),
      FMediaModule(aMediaModule),
      FPages(aPages),
      FSlot(std::make_shared<TFrameSlot>()) {}

// FView is a QPointer: if pnlShow already destroyed the view, data() is null and the delete does
// nothing.
TShowPanelMirror::~TShowPanelMirror() {
  if (FShowing) End();
  delete FView.data();
}

std::function<void(const QImage&)> TShowPanelMirror::FrameHook() const {
  // The closure holds its own shared_ptr, so the slot outlives this mirror while the show still
  // holds the hook.
  std::shared_ptr<TFrameSlot> slot = FSlot;
  return [slot](const QImage& Frame) {
    {
      std::lock_guard lock(slot->Lock);
      slot->Frame = Frame;
    }
    // If an update is already queued, the frame is only replaced and that paint shows the newest
    // one.
    if (slot->UpdatePending.exchange(true)) return;
    QWidget* view = slot->View.data();
    if (!view) {
      // With no view there is nothing to post, so the flag is reset and the next frame tries
      // again.
      slot->UpdatePending = false;
      return;
    }
    QMetaObject::invokeMethod(view, [slot] {
      // Checked again on the GUI thread, since End may have detached the view after the call was
      // queued.
      if (QWidget* target = slot->View.data())
        target->update();
      else
        slot->UpdatePending = false;
    }, Qt::QueuedConnection);
  };
}

int TShowPanelMirror::FramesPainted() const {
  return FSlot->Painted.load();
}

void TShowPanelMirror::Begin() {
  // Does nothing when a show is already mirrored or either panel is gone.
  if (FShowing || !pnlShow || !pnlDesign) return;
  FShowing = true;
  {
    std::lock_guard lock(FSlot->Lock);
    // Clears the last show's final frame, so the first paint is white until a new frame arrives.
    FSlot->Frame = QImage();
  }
  FSlot->Painted = 0;
  pnlShow->setGeometry(pnlDesign->geometry());
  pnlShow->setAttribute(Qt::WA_TransparentForMouseEvents);
  if (FMediaModule) FMediaModule->ShowedMediasCreate();
  // The view is made once and reused by later shows.
  if (!FView) FView = new TFrameView(pnlShow, FSlot);
  FView->setGeometry(pnlShow->rect());
  FView->raise();
  FView->show();
  // Attached only after the view is sized and shown, so the hook posts to a ready widget.
  FSlot->View = FView.data();
  pnlShow->raise();
  pnlShow->show();
}

void TShowPanelMirror::End() {
  if (!FShowing) return;
  FShowing = false;
  // Detached first, so the hook stops posting before the frame is dropped.
  FSlot->View = nullptr;
  {
    std::lock_guard lock(FSlot->Lock);
    FSlot->Frame = QImage();  // the pooled buffer goes back
  }
  if (pnlShow) pnlShow->hide();
  FreeShowFaces();
}

// With no page manager nothing is freed; pages without a designed-object list still have their
// whiteboard's face reset.
void TShowPanelMirror::FreeShowFaces() {
  if (!FPages) return;
  TScenePageList& pages = FPages->ScenePageList();
  for (int p = 0; p < pages.Count(); ++p) {
    TScenePage& page = pages.Item(p);
    if (page.FDesignedObjectList)
      for (int i = 0; i < page.FDesignedObjectList->Count(); ++i)
        if (TMediaObject* media = page.FDesignedObjectList->Item(i).MediaObject.get())
          media->ShowedMedia.reset();
    if (page.MediaObject_WhiteBoard) page.MediaObject_WhiteBoard->ShowedMedia.reset();
  }
}
