#include "uHandleIDEShortCutKey.h"

#include "uLaidOutConManagement.h"
#include "uLayOutCon.h"
#include "uPublicComponent.h"
#include "uSystem.h"

#include <QApplication>
#include <QWidget>

namespace tessel {

namespace {

struct TKeyMove {
  int Modifier;
  int Key;
  int dx, dy;
};

// In the order they are tried: Shift moves by 1 pixel, Ctrl by 3.
const TKeyMove csKeyMoves[] = {
    {Qt::Key_Shift, Qt::Key_Left, -1, 0},   {Qt::Key_Shift, Qt::Key_Right, 1, 0},
    {Qt::Key_Shift, Qt::Key_Up, 0, -1},     {Qt::Key_Shift, Qt::Key_Down, 0, 1},
    {Qt::Key_Control, Qt::Key_Left, -3, 0}, {Qt::Key_Control, Qt::Key_Right, 3, 0},
    {Qt::Key_Control, Qt::Key_Up, 0, -3},   {Qt::Key_Control, Qt::Key_Down, 0, 3},
};

struct TKeyResizeCombo {
  int Key;
  TKeyResize How;
};

const TKeyResizeCombo csKeyResizes[] = {
    {Qt::Key_Left, TKeyResize::ShrinkWidth},
    {Qt::Key_Right, TKeyResize::GrowWidth},
    {Qt::Key_Up, TKeyResize::ShrinkHeight},
    {Qt::Key_Down, TKeyResize::GrowHeight},
};

// Releases the delete command's busy flag however the host's call ends.
class TBusyGuard {
 public:
  explicit TBusyGuard(bool& aFlag) : FFlag(aFlag) { FFlag = true; }
  ~TBusyGuard() { FFlag = false; }
  TBusyGuard(const TBusyGuard&) = delete;
  TBusyGuard& operator=(const TBusyGuard&) = delete;

 private:
  bool& FFlag;
};

}  // namespace

bool THandleIDEShortCutKey::Held(int modifier, int key) const {
  const IInputState& input = FSys.PublicComponent().InputState();
  return input.IsKeyDown(modifier) && input.IsKeyDown(key);
}

bool THandleIDEShortCutKey::FocusInContainer() const {
  const QWidget* container = FSys.LaidOutConManagement()->LaidOutContainer().Container();
  const QWidget* focus = QApplication::focusWidget();
  if (!container || !focus || !(focus == container || container->isAncestorOf(focus))) return false;
  // A text field on the surface (a media's in-place editor) keeps its own
  // Delete, arrows and Ctrl+A: they edit its text, never the media.
  return !focus->testAttribute(Qt::WA_InputMethodEnabled);
}

void THandleIDEShortCutKey::TakeFocus() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  QWidget* container = management->LaidOutContainer().Container();
  if (container && management->ActiveConList().Count() > 0) container->setFocus();
}

void THandleIDEShortCutKey::OnKeyPress() {
  TLaidOutConManagement* management = FSys.LaidOutConManagement();
  if (!management) return;
  // Keys typed into the host's other controls (a property field, a dialog)
  // are theirs: the arrows and Delete must not move or delete media there.
  if (!FocusInContainer()) return;
  const IInputState& input = FSys.PublicComponent().InputState();
  TLayOutCon& layOutCon = *FSys.LayOutCon();

  // With Alt held (and not Ctrl) a key press is a system key: the resize
  // keys, which work on a locked view too.
  if (input.IsKeyDown(Qt::Key_Alt) && !input.IsKeyDown(Qt::Key_Control)) {
    for (const TKeyResizeCombo& combo : csKeyResizes) {
      if (!Held(Qt::Key_Alt, combo.Key)) continue;
      TakeFocus();
      layOutCon.DragCon().MoveConsOnKey().KeyResize(combo.How);
      return;
    }
    return;
  }

  if (management->ViewLocked()) return;
  for (const TKeyMove& move : csKeyMoves) {
    if (!Held(move.Modifier, move.Key)) continue;
    TakeFocus();
    layOutCon.DragCon().MoveConsOnKey().KeyMove(move.dx, move.dy);
    return;
  }
  if (Held(Qt::Key_Control, Qt::Key_A)) {
    TakeFocus();
    ShortCutKey_Ctrl_A();
    return;
  }
  if (input.IsKeyDown(Qt::Key_Delete)) {
    TakeFocus();
    ShortCutKey_Delete();
  }
}

void THandleIDEShortCutKey::ShortCutKey_Delete() {
  if (FDeleting || !FSys.LaidOutConManagement()) return;
  TBusyGuard busy(FDeleting);
  if (FSys.LaidOutConManagement()->ActiveConList().Count() > 0)
    FSys.LayOutCon()->DeleteConsControl().Execute();
}

void THandleIDEShortCutKey::ShortCutKey_Ctrl_A() {
  FSys.LayOutCon()->SelectConsControl().SelectAll();
}

}  // namespace tessel
