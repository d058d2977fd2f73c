/*
 * Runs the page-note window, a frameless tool window whose memo shows a page note and writes the
 * user's edits back through IScenePage::SetNote. Attach wires both directions: the browse tree's
 * NoteShown signal feeds SetNote, and the memo's textChanged reaches memoChanged. SetNote raises
 * FFilling around its fill so that this change is not stored back. Moving is done by an event
 * filter on the title label, which records the grab offset on a press and moves the window while
 * the left button stays held.
 */
#include "uPageViewNotefrm.h"

#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "entity/programme/uIScenePage.h"
#include "views/browse/uPageBrowseManagement.h"

TPageViewNoteForm* PageViewNoteForm = nullptr;

namespace {
const QColor kSkyBlue(0x87, 0xCE, 0xEB);
}

TPageViewNoteForm::TPageViewNoteForm(QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint) {
  setObjectName(QStringLiteral("PageViewNoteForm"));
  setWindowTitle(QStringLiteral("页注释"));
  auto* layout = new QVBoxLayout(this);
  layout->setContentsMargins(1, 1, 1, 1);
  layout->setSpacing(0);

  auto* titleBar = new QWidget(this);
  auto* titleLayout = new QHBoxLayout(titleBar);
  titleLayout->setContentsMargins(0, 0, 0, 0);
  titleLayout->setSpacing(0);
  pnlTitle = new QLabel(QStringLiteral("页注释"), titleBar);
  pnlTitle->setObjectName(QStringLiteral("pnlTitle"));
  pnlTitle->setAutoFillBackground(true);
  QPalette palette = pnlTitle->palette();
  palette.setColor(QPalette::Window, kSkyBlue);
  pnlTitle->setPalette(palette);
  pnlTitle->setAlignment(Qt::AlignCenter);
  pnlTitle->setFixedHeight(20);
  // Only the title label is filtered, so eventFilter passes on every other watched object.
  pnlTitle->installEventFilter(this);
  btnHide = new QToolButton(titleBar);
  btnHide->setObjectName(QStringLiteral("btnHide"));
  btnHide->setText(QStringLiteral("×"));
  btnHide->setFixedSize(20, 20);
  titleLayout->addWidget(pnlTitle, 1);
  titleLayout->addWidget(btnHide);
  layout->addWidget(titleBar);

  memNote = new QPlainTextEdit(this);
  memNote->setObjectName(QStringLiteral("memNote"));
  memNote->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
  layout->addWidget(memNote, 1);

  connect(btnHide, &QToolButton::clicked, this, &QWidget::hide);
  connect(memNote, &QPlainTextEdit::textChanged, this, &TPageViewNoteForm::memoChanged);
  resize(225, 219);
}

void TPageViewNoteForm::ShowForm(const QPoint& PropertyViewLeftTop) {
  // Example: with PropertyViewLeftTop at (800, 100) and a width of 225, the window goes to (573,
  // 102). Later shows leave it wherever the user dragged it.
  if (IfFirstShow) {
    IfFirstShow = false;
    move(PropertyViewLeftTop.x() - 2 - width(), PropertyViewLeftTop.y() + 2);
  }
  show();
}

void TPageViewNoteForm::ToggleForm(const QPoint& PropertyViewLeftTop) {
  if (isVisible())
    hide();
  else
    ShowForm(PropertyViewLeftTop);
}

void TPageViewNoteForm::SetNote(const QString& Note) {
  // A note shown for a node may belong to a node other than the selected
  // one (a page added without focus): storing it back would overwrite the
  // selected node's note.
  FFilling = true;
  memNote->setPlainText(Note);
  FFilling = false;
}

void TPageViewNoteForm::Attach(TPageBrowseManagement* aBrowse, IScenePage* aScenePage) {
  FScenePage = aScenePage;
  if (aBrowse)
    connect(aBrowse, &TPageBrowseManagement::NoteShown, this, &TPageViewNoteForm::SetNote);
}

void TPageViewNoteForm::memoChanged() {
  // FScenePage stays null until Attach, so edits typed before then stay only in the memo.
  if (!FFilling && FScenePage) FScenePage->SetNote(memNote->toPlainText());
}

bool TPageViewNoteForm::eventFilter(QObject* Watched, QEvent* Event) {
  if (Watched != pnlTitle) return false;
  switch (Event->type()) {
    case QEvent::MouseButtonPress: {
      auto* mouse = static_cast<QMouseEvent*>(Event);
      if (mouse->button() != Qt::LeftButton) return false;
      FDragging = true;
      // The offset is taken against frameGeometry, the rectangle move() positions, so the grab
      // point stays under the cursor while dragging.
      FDragOffset = mouse->globalPosition().toPoint() - frameGeometry().topLeft();
      return true;
    }
    case QEvent::MouseMove: {
      auto* mouse = static_cast<QMouseEvent*>(Event);
      // Moves without a press on the label, or after the button was let go, are passed on
      // untouched.
      if (!FDragging || !(mouse->buttons() & Qt::LeftButton)) return false;
      move(mouse->globalPosition().toPoint() - FDragOffset);
      return true;
    }
    case QEvent::MouseButtonRelease:
      FDragging = false;
      return false;
    default:
      return false;
  }
}
