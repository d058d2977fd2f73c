#pragma once

#include <QPlainTextEdit>
#include <cstdint>
#include <functional>

// The in-place editor of a text media: a borderless multi-line edit that
// wraps its lines as the text is drawn (no margins, no scroll bars), so
// that what the user types sits where the finished text will stand.
class TMemo_AutoSize : public QPlainTextEdit {
 public:
  explicit TMemo_AutoSize(QWidget* Parent);

  // Puts Text into the memo without reporting it as an edit; a text the
  // memo already holds is left alone, so the caret stays where it is.
  void SetMemoText(const QString& Text);
  // The memo's font and colours (text and background, 0x00BBGGRR).
  void SetMemoLook(const QFont& Font, std::int32_t FontColor, std::int32_t Color);

  // The user changed the text.
  std::function<void()> OnChange;
  // The memo lost the focus to another control of the program.
  std::function<void()> OnExit;

 protected:
  void focusOutEvent(QFocusEvent* Event) override;

 private:
  bool FSettingText = false;
};
