/*
 * Draws the action panels' artwork at run time with QPainter, onto transparent or filled pixmaps,
 * and returns the style sheets for buttons and check boxes. Nothing is cached: each call paints a
 * new pixmap, so a caller that needs the picture repeatedly keeps the result. FocusFrame,
 * FinalSign and ArrowIcon all scale their shapes with the Size they are given.
 */
#include "views/actpanel/uActPanelArt.h"

#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>

QPixmap TActPanelArt::FocusFrame(int Size, int Border) {
  QPixmap pixmap(Size, Size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  QPainterPath ring;
  // With odd-even filling, the inner rectangle becomes a hole. Only the Border-wide ring between
  // the rounded outer edge and the square inner edge is painted.
  ring.setFillRule(Qt::OddEvenFill);
  ring.addRoundedRect(QRectF(0, 0, Size, Size), Border, Border);
  ring.addRect(QRectF(Border, Border, Size - 2 * Border, Size - 2 * Border));
  painter.fillPath(ring, QColor(255, 170, 0));
  painter.setPen(QPen(QColor(160, 90, 0), 1));
  painter.setBrush(Qt::NoBrush);
  // The outline is offset by half a pixel so the one-pixel pen falls on whole pixels inside the
  // pixmap rather than being cut off at the edges.
  painter.drawRoundedRect(QRectF(0.5, 0.5, Size - 1, Size - 1), Border, Border);
  return pixmap;
}

QPixmap TActPanelArt::FinalSign(int Size) {
  QPixmap pixmap(Size, Size);
  pixmap.fill(QColor(60, 60, 70));
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  // The disc spans the middle 60% of the tile. For Size 60 it runs from 12 to 48, and the white
  // square inside is 0.22 × 60 = 13.2 pixels wide, centred at 30.
  const QRectF disc(Size * 0.2, Size * 0.2, Size * 0.6, Size * 0.6);
  painter.setPen(QPen(Qt::white, 2));
  painter.setBrush(QColor(200, 40, 40));
  painter.drawEllipse(disc);
  const double side = Size * 0.22;
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::white);
  painter.drawRect(QRectF(Size / 2.0 - side / 2, Size / 2.0 - side / 2, side, side));
  return pixmap;
}

QIcon TActPanelArt::ArrowIcon(TArrow Arrow, int Size) {
  QPixmap pixmap(Size, Size);
  pixmap.fill(Qt::transparent);
  QPainter painter(&pixmap);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(QColor(0, 60, 116));
  const double s = Size;
  // x0 is the base edge and x1 the x of the tip; the tip lies halfway between top and bottom.
  auto triangle = [&](double x0, double x1, double top, double bottom) {
    // A triangle pointing from x0 towards x1.
    painter.drawPolygon(
        QPolygonF({QPointF(x0, top), QPointF(x1, (top + bottom) / 2), QPointF(x0, bottom)}));
  };
  switch (Arrow) {
    case TArrow::Left:
      triangle(s * 0.75, s * 0.25, s * 0.2, s * 0.8);
      break;
    case TArrow::Right:
      triangle(s * 0.25, s * 0.75, s * 0.2, s * 0.8);
      break;
    case TArrow::PageLeft:
      // Page arrows are two overlapping triangles. For Size 16, PageLeft has its tips at 1.6 and 8
      // and its bases at 8.8 and 15.2.
      triangle(s * 0.55, s * 0.1, s * 0.2, s * 0.8);
      triangle(s * 0.95, s * 0.5, s * 0.2, s * 0.8);
      break;
    case TArrow::PageRight:
      // PageRight mirrors PageLeft across the middle of the icon.
      triangle(s * 0.05, s * 0.5, s * 0.2, s * 0.8);
      triangle(s * 0.45, s * 0.9, s * 0.2, s * 0.8);
      break;
    case TArrow::Up:
      painter.drawPolygon(QPolygonF(
          {QPointF(s * 0.2, s * 0.75), QPointF(s * 0.5, s * 0.25), QPointF(s * 0.8, s * 0.75)}));
      break;
    case TArrow::Down:
      painter.drawPolygon(QPolygonF(
          {QPointF(s * 0.2, s * 0.25), QPointF(s * 0.5, s * 0.75), QPointF(s * 0.8, s * 0.25)}));
      break;
  }
  return QIcon(pixmap);
}

QString TActPanelArt::ButtonStyle() {
  // Hover turns the frame orange. The selectors cover both push buttons and tool buttons, so the
  // page buttons look like the step buttons.
  return QStringLiteral(
      "QPushButton, QToolButton { border: 1px solid #003c74; border-radius: 3px;"
      " background: #e2e5ea; padding: 2px 4px; }"
      "QPushButton:hover, QToolButton:hover { border-color: #f0a020; background: #f2f4f8; }"
      "QPushButton:pressed, QToolButton:pressed { background: #cdd3dc; }"
      "QPushButton:disabled, QToolButton:disabled { color: #8a8a8a; border-color: #9aa8b8; }");
}

QString TActPanelArt::CheckBoxStyle() {
  return QStringLiteral(
      "QCheckBox::indicator { width: 12px; height: 12px; border: 1px solid #1c5180;"
      " background: white; }"
      "QCheckBox::indicator:hover { border-color: #f0a020; }"
      "QCheckBox::indicator:checked { background: #21a121; }");
}
