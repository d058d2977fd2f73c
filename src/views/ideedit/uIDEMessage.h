#pragma once

#include <QPoint>
#include <QPointer>
#include <functional>

class QEvent;
class QObject;
class QWidget;
class TApplicationEvents;
class TPageMedia_Cursor;
class TScenePageManager;

// The host's own design-time hook on its application-events component:
// F2 switches the page's presentation cursor, F3 shows the page-view note,
// F5 and F6 play and pause the page's background music; a plain arrow key is
// reported (the user is told which keys move media); mouse clicks go to
// the property panel and mouse moves to the page's cursor. It never marks
// an event handled.
//
// Switching the hook off nests: every DisableHandleMessage needs its own
// EnableHandleMessage, so a span switched off inside another (a menu, then a
// project load) cannot leave the hook off or switch it on early.
class TIDEMessage {
 public:
  struct TLinks {
    TScenePageManager* ScenePages = nullptr;
    QPointer<QWidget> MainForm;
    std::function<bool()> IsLoadingProject;
    std::function<void()> ShowPageViewNote;
    // A mouse button went down at this screen point over receiver.
    std::function<void(QPoint globalPos, QObject* receiver)> OnMouseClick;
    // The mouse moved while the page's cursor is the current one.
    std::function<void(TPageMedia_Cursor& cursor)> OnCursorMouseMove;
    // An arrow key without Shift, Ctrl or Alt reached receiver: the layout
    // library moves and resizes only with those held.
    std::function<void(QObject* receiver)> OnPlainArrowKey;
  };

  TIDEMessage(TApplicationEvents* apeIDEMessage, TLinks aLinks);
  ~TIDEMessage();
  TIDEMessage(const TIDEMessage&) = delete;
  TIDEMessage& operator=(const TIDEMessage&) = delete;

  void DisableHandleMessage();
  void EnableHandleMessage();
  bool IsHandleMessageEnabled() const { return FDisableCount == 0; }

  bool OnIDEMessage(QObject* receiver, QEvent* event);
  // F3's window exists only once the main window has made it.
  void SetShowPageViewNote(std::function<void()> aShowPageViewNote) {
    FLinks.ShowPageViewNote = std::move(aShowPageViewNote);
  }

 private:
  void Install();
  void OnKeyDown(int key);
  bool IsLoadingProject() const;

  QPointer<TApplicationEvents> apeIDEMessage;
  TLinks FLinks;
  int FDisableCount = 0;
  bool MouseMoveDoing = false;
};
