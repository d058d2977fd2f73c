/*
 * Installs a handler on the application-events component that reacts to key presses, mouse button
 * presses and mouse moves, and passes them to the links given at construction. It always answers
 * false, so every event still reaches its receiver. A disable counter lets nested spans take the
 * handler off, and it is put back only when the count returns to zero.
 */
#include "views/ideedit/uIDEMessage.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QWidget>

#include "entity/programme/pagemedia/uPageMedia_Cursor.h"
#include "entity/programme/uScenePageManager.h"
#include "layoutbinding/uApplicationEvents.h"

TIDEMessage::TIDEMessage(TApplicationEvents* aIDEMessage, TLinks aLinks)
    : apeIDEMessage(aIDEMessage), FLinks(std::move(aLinks)) {
  Install();
}

TIDEMessage::~TIDEMessage() {
  if (apeIDEMessage) apeIDEMessage->Events().SetOnMessage({});
}

void TIDEMessage::Install() {
  // With no component, or one already destroyed, nothing is installed.
  if (!apeIDEMessage) return;
  apeIDEMessage->Events().SetOnMessage(
      [this](QObject* receiver, QEvent* event) { return OnIDEMessage(receiver, event); });
}

void TIDEMessage::DisableHandleMessage() {
  // Each call removes the handler. Two Disables followed by one Enable leave the count at 1 and
  // the handler off.
  ++FDisableCount;
  if (apeIDEMessage) apeIDEMessage->Events().SetOnMessage({});
}

void TIDEMessage::EnableHandleMessage() {
  // The count is clamped at zero, so an unmatched Enable cannot make it negative; it only
  // reinstalls the handler.
  if (FDisableCount > 0) --FDisableCount;
  if (FDisableCount == 0) Install();
}

bool TIDEMessage::IsLoadingProject() const {
  return FLinks.IsLoadingProject && FLinks.IsLoadingProject();
}

bool TIDEMessage::OnIDEMessage(QObject* receiver, QEvent* event) {
  switch (event->type()) {
    case QEvent::KeyPress: {
      auto* key = static_cast<QKeyEvent*>(event);
      // A held key repeats; a toggle like F2 must not flicker.
      if (!key->isAutoRepeat()) OnKeyDown(key->key());
      const bool arrow = key->key() == Qt::Key_Left || key->key() == Qt::Key_Right ||
                         key->key() == Qt::Key_Up || key->key() == Qt::Key_Down;
      const Qt::KeyboardModifiers held =
          key->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier);
      // Ctrl+Left gives held = Control, so no hint is shown. Auto-repeats are skipped so a held
      // arrow shows the hint once.
      if (arrow && held == Qt::NoModifier && !key->isAutoRepeat() && FLinks.OnPlainArrowKey)
        FLinks.OnPlainArrowKey(receiver);
      break;
    }
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(event);
      const Qt::MouseButton button = mouse->button();
      if ((button == Qt::LeftButton || button == Qt::RightButton) && FLinks.OnMouseClick)
        FLinks.OnMouseClick(mouse->globalPosition().toPoint(), receiver);
      break;
    }
    case QEvent::MouseMove: {
      // A move that arrives while the cursor callback is still running is dropped instead of
      // re-entering it.
      if (MouseMoveDoing || IsLoadingProject() || !FLinks.ScenePages) break;
      TPageMedia_Cursor* cursor = FLinks.ScenePages->GetCurrentPageMediaCursor();
      if (!cursor || !FLinks.OnCursorMouseMove) break;
      MouseMoveDoing = true;
      // The flag is cleared on every exit from this case, including an exception thrown by the
      // callback.
      struct TReset {
        bool& Flag;
        ~TReset() { Flag = false; }
      } reset{MouseMoveDoing};
      FLinks.OnCursorMouseMove(*cursor);
      break;
    }
    default:
      break;
  }
  return false;
}

void TIDEMessage::OnKeyDown(int key) {
  TScenePageManager* pages = FLinks.ScenePages;
  switch (key) {
    case Qt::Key_F2:
      // F2 is ignored while a project loads or when there is no page manager.
      if (IsLoadingProject() || !pages) break;
      if (TPageMedia_Cursor* cursor = pages->GetCurrentPageMediaCursor()) cursor->SetCursorModel();
      break;
    case Qt::Key_F3:
      if (FLinks.MainForm && FLinks.MainForm->isVisible() && FLinks.ShowPageViewNote)
        FLinks.ShowPageViewNote();
      break;
    case Qt::Key_F5:
      if (pages) pages->ShortCutKey_PlayBackgroundMusic();
      break;
    case Qt::Key_F6:
      if (pages) pages->ShortCutKey_PauseBackgroundMusic();
      break;
    default:
      break;
  }
}
