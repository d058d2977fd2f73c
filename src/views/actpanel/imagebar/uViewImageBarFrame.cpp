/*
 * Builds the browse bar's widgets and carries out the controller's commands on them. The
 * constructor makes the focus frame, the end-sign label and SlotCount white panels, each holding a
 * stretched image label that this frame's event filter watches. ApplyLayout, ShowImageFocus and
 * UpdateItemImage only queue a lambda on the frame's thread. The Do methods then move the panels
 * and record which slot (FItemIndex) and which picture (FItemMediaIndex) each panel holds. The
 * event filter uses those records to report a left click through OnImageClick, and it raises the
 * slot under the mouse.
 */
#include "views/actpanel/imagebar/uViewImageBarFrame.h"

#include <QEvent>
#include <QMouseEvent>

#include "views/actpanel/imagebar/uViewImageBarControl.h"
#include "views/actpanel/uActPanelArt.h"

namespace {

using TControl = TViewImageBarControl;

// A slot-sized tile in the bar's background colour. A new panel shows it, and so does a slot whose
// thumbnail is null.
QPixmap Background() {
  QPixmap pixmap(TControl::ImageItemWidth, TControl::ImageItemHeight);
  pixmap.fill(QColor::fromRgb(TControl::ImageBackgroundColor));
  return pixmap;
}

}  // namespace

TViewImageBarFrame::TViewImageBarFrame(QWidget* Parent) : QFrame(Parent) {
  setObjectName(QStringLiteral("ViewImageBarFrame"));
  resize(510, 68);
  setAutoFillBackground(true);
  QPalette colours = palette();
  colours.setColor(QPalette::Window, colours.color(QPalette::Active, QPalette::Highlight));
  setPalette(colours);

  // Made first, so the slot panels lie above it and take the clicks.
  FpnlImage_Focus = new QLabel(this);
  FpnlImage_Focus->setObjectName(QStringLiteral("pnlImage_Focus"));
  // The ring's pixmap is square, sized from FocusRect(0)'s width. It starts over slot 1's
  // rectangle and stays hidden until ShowImageFocus(true).
  FpnlImage_Focus->setPixmap(
      TActPanelArt::FocusFrame(TControl::FocusRect(0).width(), TControl::FocusImageBorderWidth));
  FpnlImage_Focus->setGeometry(TControl::FocusRect(1));
  FpnlImage_Focus->hide();

  FFinalImage = new QLabel(this);
  FFinalImage->setObjectName(QStringLiteral("FinalImage"));
  FFinalImage->setPixmap(TActPanelArt::FinalSign(TControl::ImageItemWidth));
  // Never shown itself: it only holds the end-sign pixmap that DoUpdateItemImage copies into a
  // slot given MediaIndex -2.
  FFinalImage->hide();

  for (int id = 0; id < SlotCount; ++id) {
    auto* panel = new QFrame(this);
    panel->setObjectName(QStringLiteral("Panel%1").arg(id + 1));
    panel->setAutoFillBackground(true);
    QPalette white = panel->palette();
    white.setColor(QPalette::Window, Qt::white);
    panel->setPalette(white);
    panel->setGeometry(TControl::SlotRect(id));
    auto* image = new QLabel(panel);
    image->setObjectName(QStringLiteral("Image%1").arg(id + 1));
    image->setScaledContents(true);
    image->setGeometry(panel->rect());
    image->setPixmap(Background());
    image->setCursor(Qt::PointingHandCursor);
    // The frame filters each label's events, so hover and clicks are handled in eventFilter rather
    // than in a label subclass.
    image->installEventFilter(this);
    FPanels[std::size_t(id)] = panel;
    FImages[std::size_t(id)] = image;
    // Each panel starts in the slot equal to its id and shows no picture (-1).
    FItemIndex[std::size_t(id)] = id;
    FItemMediaIndex[std::size_t(id)] = -1;
  }
}

void TViewImageBarFrame::ApplyLayout(const TViewImageBarLayout& Layout) {
  // Queued even when called on the GUI thread. The lambda keeps a copy of Layout, which is applied
  // on a later turn of the event loop in order with the other queued commands.
  QMetaObject::invokeMethod(
      this, [this, Layout] { DoApplyLayout(Layout); }, Qt::QueuedConnection);
}

void TViewImageBarFrame::ShowImageFocus(bool Visible) {
  QMetaObject::invokeMethod(
      this, [this, Visible] { FpnlImage_Focus->setVisible(Visible); }, Qt::QueuedConnection);
}

void TViewImageBarFrame::UpdateItemImage(int Id, int MediaIndex, const QImage& Thumb) {
  // The lambda keeps its own copy of Thumb, so the caller's image may go once this returns.
  QMetaObject::invokeMethod(
      this, [this, Id, MediaIndex, Thumb] { DoUpdateItemImage(Id, MediaIndex, Thumb); },
      Qt::QueuedConnection);
}

void TViewImageBarFrame::DoApplyLayout(const TViewImageBarLayout& Layout) {
  for (int id = 0; id < SlotCount; ++id) {
    const std::size_t i = std::size_t(id);
    // Only the x position comes from the layout; every panel stays at ImageItemTop. The focus
    // frame is placed FocusImageBorderWidth higher so that its ring surrounds the panel.
    FPanels[i]->move(Layout.ItemLeft[i], TControl::ImageItemTop);
    FItemIndex[i] = Layout.ItemIndex[i];
  }
  FpnlImage_Focus->move(Layout.FocusLeft, TControl::ImageItemTop - TControl::FocusImageBorderWidth);
}

void TViewImageBarFrame::DoUpdateItemImage(int Id, int MediaIndex, const QImage& Thumb) {
  // Ids outside 0..SlotCount-1 are dropped. The media index is stored with the picture, so a later
  // click reports what the slot now shows.
  if (Id < 0 || Id >= SlotCount) return;
  FItemMediaIndex[std::size_t(Id)] = MediaIndex;
  QLabel* image = FImages[std::size_t(Id)];
  // -2 is the end sign. A null thumbnail (no picture, or a file that cannot be read) falls back to
  // the background tile.
  if (MediaIndex == -2)
    image->setPixmap(FFinalImage->pixmap());
  else if (Thumb.isNull())
    image->setPixmap(Background());
  else
    image->setPixmap(QPixmap::fromImage(Thumb));
}

QLabel* TViewImageBarFrame::ImageInSlot(int Slot) const {
  // The first panel whose recorded slot equals Slot wins. The result is nullptr when no layout put
  // a panel there.
  for (int id = 0; id < SlotCount; ++id)
    if (FItemIndex[std::size_t(id)] == Slot) return FImages[std::size_t(id)];
  return nullptr;
}

int TViewImageBarFrame::IdOf(QObject* Object) const {
  for (int id = 0; id < SlotCount; ++id)
    if (Object == FImages[std::size_t(id)]) return id;
  return -1;
}

bool TViewImageBarFrame::eventFilter(QObject* Watched, QEvent* Event) {
  const int id = IdOf(Watched);
  // Events of anything other than the slot images pass straight on to QFrame.
  if (id < 0) return QFrame::eventFilter(Watched, Event);
  QLabel* image = FImages[std::size_t(id)];
  switch (Event->type()) {
    case QEvent::Enter:
      // The slot under the mouse stands out.
      image->setFrameStyle(QFrame::Panel | QFrame::Raised);
      break;
    case QEvent::Leave:
      image->setFrameStyle(QFrame::NoFrame);
      break;
    case QEvent::MouseButtonRelease: {
      auto* mouse = static_cast<QMouseEvent*>(Event);
      // A release counts only with the left button and with the pointer still inside the label, so
      // dragging off a slot cancels the click. Slot and picture come from the last layout and
      // update.
      if (mouse->button() == Qt::LeftButton &&
          image->rect().contains(mouse->position().toPoint()) && OnImageClick)
        OnImageClick(FItemIndex[std::size_t(id)], FItemMediaIndex[std::size_t(id)]);
      break;
    }
    default:
      break;
  }
  // The event is never consumed, so the label still receives it.
  return QFrame::eventFilter(Watched, Event);
}
