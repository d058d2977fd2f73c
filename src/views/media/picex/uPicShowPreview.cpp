#include "views/media/picex/uPicShowPreview.h"

#include <QFileInfo>
#include <QImageReader>
#include <QPainter>
#include <QTimer>

TPicShowPreview::TPicShowPreview(QWidget* parent, TPicShowEx::TClock aClock)
    : QWidget(parent), FPicShowEx(std::move(aClock)), FTimer(new QTimer(this)) {
  setAttribute(Qt::WA_OpaquePaintEvent);
  FTimer->setInterval(RepaintInterval);
  connect(FTimer, &QTimer::timeout, this, &TPicShowPreview::OnRepaintTimer);
}

QImage TPicShowPreview::LoadScaled(const QString& Path, const QSize& Size) {
  // Only regular files: opening a pipe named in a project would block.
  if (Path.isEmpty() || Size.isEmpty() || !QFileInfo(Path).isFile()) return {};
  QImageReader reader(Path);
  reader.setAutoTransform(true);
  // Readers that can (JPEG) decode at the reduced size; the others scale
  // right after decoding, before the picture reaches the panel.
  reader.setScaledSize(Size);
  const QImage decoded = reader.read();
  if (decoded.isNull()) return {};
  QImage picture(Size, QImage::Format_RGB32);
  picture.fill(PanelColor());
  QPainter painter(&picture);
  painter.drawImage(QRect(QPoint(0, 0), Size), decoded);
  return picture;
}

QImage TPicShowPreview::Blank() const {
  QImage blank(size(), QImage::Format_RGB32);
  blank.fill(PanelColor());
  return blank;
}

void TPicShowPreview::SetPic(const QString& Path) {
  FPic = LoadScaled(Path, size());
  if (FPic.isNull()) FPic = Blank();
}

void TPicShowPreview::Execute() {
  // From the frame on the panel now, so that a transition cut short goes on
  // from where it was.
  QImage from = FPicShowEx.Frame();
  if (from.isNull()) from = Blank();
  FPicShowEx.Execute(from, FPic);
  update();
  if (FPicShowEx.Busy())
    FTimer->start();
  else
    FTimer->stop();
}

void TPicShowPreview::Stop() {
  FPicShowEx.Stop();
  FTimer->stop();
  update();
}

bool TPicShowPreview::Repainting() const {
  return FTimer->isActive();
}

void TPicShowPreview::OnRepaintTimer() {
  update();
  if (!FPicShowEx.Busy()) FTimer->stop();
}

void TPicShowPreview::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  const QImage frame = FPicShowEx.Frame();
  if (frame.isNull())
    painter.fillRect(rect(), PanelColor());
  else
    painter.drawImage(rect(), frame);
}
