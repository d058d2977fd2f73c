#pragma once

#include <QFont>
#include <QString>
#include <QWidget>
#include <cstdint>
#include <functional>

class TMemo_AutoSize;

// The content control of a text media on the design panel. In picture mode
// it paints the text as frames show it: an opaque text on its background
// colour, a transparent one as bare glyphs over the page; a blend lets
// what lies beneath show through, composed by Qt from the sibling widgets
// below (the frame keeps the exact blend). Clicks pass through to the frame
// panel, which the layout library selects and drags. A double-click (on a
// text that may be edited) switches to editing mode: the memo covers the
// control, takes the focus and reports every change; leaving the memo or
// losing the design focus goes back to the picture.
class TTSText : public QWidget {
 public:
  struct TLook {
    QString Text;
    QFont Font;
    std::int32_t FontColor = 0;        // 0x00BBGGRR
    std::int32_t BackGroundColor = 0;  // 0x00BBGGRR or a system colour
    bool Transparent = false;
    std::int32_t BlendVal = 0;  // 0..10
  };

  TTSText(QWidget* Parent, bool aIsOnlyRead);
  ~TTSText() override;

  const bool IsOnlyRead;

  void SetLook(const TLook& aLook);
  const TLook& Look() const { return FLook; }
  TMemo_AutoSize* Memo() const { return FMemo; }

  bool IsEditing() const { return FEditing; }
  // Editing mode (a text that may not be edited stays a picture).
  void OnTextImageDblClick();
  // Back to the picture.
  void OnMemoExit();
  void OnLostFocuse() { OnMemoExit(); }

  // The memo's text changed by the user.
  std::function<void(const QString&)> OnTSTextChang;

 protected:
  void paintEvent(QPaintEvent* Event) override;
  void resizeEvent(QResizeEvent* Event) override;
  bool eventFilter(QObject* Watched, QEvent* Event) override;

 private:
  void ApplyMemoLook();

  TLook FLook;
  TMemo_AutoSize* FMemo;  // child of this control
  bool FEditing = false;
};
