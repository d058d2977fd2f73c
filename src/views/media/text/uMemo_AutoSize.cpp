/*
 * Borderless plain-text editor whose wrapping matches the drawn text. SetMemoText loads text
 * without firing OnChange by raising FSettingText around setPlainText. SetMemoLook sets the font
 * and palette colours. focusOutEvent reports OnExit unless the focus went to another window or a
 * pop-up.
 */
#include "views/media/text/uMemo_AutoSize.h"

#include <QFocusEvent>
#include <QPalette>
#include <QScrollBar>
#include <QTextDocument>

#include "common/components/drawing/uColorRef.h"

namespace {

// CRLF is replaced before bare CR, so "a\r\nb" becomes "a\nb" and not "a\n\nb".
QString PlainBreaks(const QString& Text) {
  QString text = Text;
  text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
  text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
  return text;
}

}  // namespace

TMemo_AutoSize::TMemo_AutoSize(QWidget* Parent) : QPlainTextEdit(Parent) {
  setFrameShape(QFrame::NoFrame);
  setViewportMargins(0, 0, 0, 0);
  document()->setDocumentMargin(0);
  setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
  setLineWrapMode(QPlainTextEdit::WidgetWidth);
  setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  connect(this, &QPlainTextEdit::textChanged, this, [this] {
    // textChanged fired inside SetMemoText is suppressed by FSettingText, so only the user's edits
    // reach OnChange.
    if (!FSettingText && OnChange) OnChange();
  });
}

void TMemo_AutoSize::SetMemoText(const QString& Text) {
  const QString text = PlainBreaks(Text);
  // The comparison is made after normalising: a model text "a\r\nb" equals a memo holding "a\nb",
  // so setPlainText is skipped and the caret does not move.
  if (toPlainText() == text) return;
  FSettingText = true;
  setPlainText(text);
  FSettingText = false;
}

void TMemo_AutoSize::SetMemoLook(const QFont& Font, std::int32_t FontColor, std::int32_t Color) {
  setFont(Font);
  QPalette palette = this->palette();
  // Base paints the edit area's background and Text the typed characters; both are converted from
  // 0x00BBGGRR by TColorRef.
  palette.setColor(QPalette::Base, TColorRef::ToQColor(Color));
  palette.setColor(QPalette::Text, TColorRef::ToQColor(FontColor));
  setPalette(palette);
}

void TMemo_AutoSize::focusOutEvent(QFocusEvent* Event) {
  QPlainTextEdit::focusOutEvent(Event);
  // Switching to another application or opening a pop-up menu is no exit:
  // the user comes back to the same place.
  if (Event->reason() == Qt::ActiveWindowFocusReason || Event->reason() == Qt::PopupFocusReason)
    return;
  if (OnExit) OnExit();
}
