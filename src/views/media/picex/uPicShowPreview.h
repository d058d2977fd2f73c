#pragma once

#include <QColor>
#include <QImage>
#include <QSize>
#include <QString>
#include <QWidget>

#include "entity/media/picex/uPicShowEx.h"

class QTimer;

// A small silver panel that plays the slideshow's transitions: SetPic
// decodes the next picture at the panel's size, Execute runs the transition
// from what the panel shows now to it. While a transition runs the panel
// repaints every RepaintInterval ms; the frames come from the player's
// clock, so a slow repaint skips frames instead of slowing the transition.
class TPicShowPreview : public QWidget {
  Q_OBJECT
 public:
  static constexpr int RepaintInterval = 20;  // ms

  // aClock: the player's clock (nullptr: the steady clock).
  explicit TPicShowPreview(QWidget* parent = nullptr, TPicShowEx::TClock aClock = nullptr);

  TPicShowEx& PicShowEx() { return FPicShowEx; }
  const TPicShowEx& PicShowEx() const { return FPicShowEx; }

  // The picture the next Execute shows; an unreadable file gives the empty
  // silver panel.
  void SetPic(const QString& Path);
  QImage Pic() const { return FPic; }
  void Execute();
  // Ends a running transition: the picture is shown.
  void Stop();
  bool Busy() const { return FPicShowEx.Busy(); }
  bool Repainting() const;
  // What the panel shows now (empty before the first Execute).
  QImage Shown() const { return FPicShowEx.Frame(); }

  // Path decoded straight to Size (stretched, as the slideshow shows it) and
  // laid over the panel's colour, so a large file costs a scaled decode and
  // a transparent one shows the panel behind it. Empty when unreadable.
  static QImage LoadScaled(const QString& Path, const QSize& Size);
  static QColor PanelColor() { return QColor(192, 192, 192); }

 protected:
  void paintEvent(QPaintEvent* event) override;

 private:
  void OnRepaintTimer();
  QImage Blank() const;

  TPicShowEx FPicShowEx;
  QImage FPic;
  QTimer* FTimer;
};
