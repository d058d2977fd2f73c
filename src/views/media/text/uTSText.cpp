#include "views/media/text/uTSText.h"

#include <QApplication>
#include <QMouseEvent>
#include <QPainter>

#include "common/components/drawing/uColorRef.h"
#include "entity/media/text/uVideoFrameMedia_Text.h"
#include "views/media/text/uMemo_AutoSize.h"

TTSText::TTSText(QWidget* Parent, bool aIsOnlyRead)
    : QWidget(Parent), IsOnlyRead(aIsOnlyRead), FMemo(new TMemo_AutoSize(this)) {
  setAutoFillBackground(false);
  setAttribute(Qt::WA_TransparentForMouseEvents);
  FMemo->hide();
  FMemo->setReadOnly(IsOnlyRead);
  FMemo->OnChange = [this] {
    if (OnTSTextChang) OnTSTextChang(FMemo->toPlainText());
  };
  FMemo->OnExit = [this] { OnMemoExit(); };
  // The layout library takes every press and double-click on the controls
  // it binds; an application filter sees the double-click first.
  if (!IsOnlyRead) qApp->installEventFilter(this);
}

TTSText::~TTSText() {
  if (!IsOnlyRead) qApp->removeEventFilter(this);
  qApp->removeEventFilter(this);
  FMemo->OnChange = nullptr;
  FMemo->OnExit = nullptr;
}

void TTSText::SetLook(const TLook& aLook) {
  FLook = aLook;
  ApplyMemoLook();
  FMemo->SetMemoText(FLook.Text);
  update();
}

void TTSText::ApplyMemoLook() {
  // Over a transparent text the memo takes the complement of the font
  // colour, so what is typed stays readable.
  const std::int32_t fontColor = TColorRef::Resolve(FLook.FontColor);
  const std::int32_t memoColor =
      FLook.Transparent ? (fontColor ^ 0xFFFFFF) : TColorRef::Resolve(FLook.BackGroundColor);
  FMemo->SetMemoLook(FLook.Font, fontColor, memoColor);
}

void TTSText::OnTextImageDblClick() {
  if (IsOnlyRead || FEditing) return;
  FEditing = true;
  setAttribute(Qt::WA_TransparentForMouseEvents, false);
  FMemo->setGeometry(rect());
  FMemo->SetMemoText(FLook.Text);
  FMemo->show();
  FMemo->setFocus(Qt::OtherFocusReason);
  FMemo->moveCursor(QTextCursor::End);
  // A click anywhere else ends the editing: the design panel's controls
  // take no focus, so the memo would never hear of a click on another media.
  qApp->installEventFilter(this);
  update();
}

void TTSText::OnMemoExit() {
  if (!FEditing) return;
  FEditing = false;
  qApp->removeEventFilter(this);
  FMemo->hide();
  setAttribute(Qt::WA_TransparentForMouseEvents);
  update();
}

void TTSText::paintEvent(QPaintEvent*) {
  if (FEditing) return;
  QPainter painter(this);
  const double opacity = (10 - FLook.BlendVal) / 10.0;
  if (!FLook.Transparent) {
    // The background mixes with the page beneath; the text stays solid.
    painter.setOpacity(opacity);
    painter.fillRect(rect(), TColorRef::ToQColor(FLook.BackGroundColor));
    painter.setOpacity(1.0);
  } else {
    // Qt draws glyph edges with a see-through pen without the contrast it
    // gives solid ones, so the edges of a blended transparent text come out
    // a little lighter here than in frames.
    painter.setOpacity(opacity);
  }
  TVideoFrameMedia_Text::DrawText(painter, rect(), FLook.Text, FLook.Font, FLook.FontColor);
}

void TTSText::resizeEvent(QResizeEvent* Event) {
  QWidget::resizeEvent(Event);
  FMemo->setGeometry(rect());
}

bool TTSText::eventFilter(QObject* Watched, QEvent* Event) {
  if (FEditing && Event->type() == QEvent::MouseButtonPress) {
    auto* widget = qobject_cast<QWidget*>(Watched);
    if (widget && widget != FMemo && !FMemo->isAncestorOf(widget)) OnMemoExit();
    return false;
  }
  if (Event->type() != QEvent::MouseButtonDblClick || FEditing) return false;
  if (Watched != this && Watched != parentWidget()) return false;
  if (static_cast<QMouseEvent*>(Event)->button() != Qt::LeftButton || !isVisible()) return false;
  OnTextImageDblClick();
  return true;
}
