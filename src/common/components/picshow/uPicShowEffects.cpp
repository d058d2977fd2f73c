#include "common/components/picshow/uPicShowEffects.h"

#include <QPainter>
#include <QRandomGenerator>

// Scaffold so dependants build; the transition families replace it.
QImage TPicShowEffects::Frame(int Style, const QImage& From, const QImage& To, double Progress) {
  QImage to = To.convertToFormat(QImage::Format_RGB32);
  if (Style < 1 || Style > EffectCount || Progress >= 100) return to;
  QImage from = From.size() == To.size() ? From : From.scaled(To.size());
  from = from.convertToFormat(QImage::Format_RGB32);
  if (Progress <= 0) return from;
  QPainter painter(&from);
  painter.setOpacity(Progress / 100.0);
  painter.drawImage(0, 0, to);
  painter.end();
  return from;
}

const QStringList& TPicShowEffects::Names() {
  static const QStringList names = [] {
    QStringList list;
    for (int i = 1; i <= EffectCount; ++i) list << QStringLiteral("效果%1").arg(i);
    return list;
  }();
  return names;
}

QString TPicShowEffects::RandomEffectName() {
  return QStringLiteral("随机效果");
}

QString TPicShowEffects::GetEffectStyle(int Index) {
  if (Index == 0) return RandomEffectName();
  if (Index < 1 || Index > EffectCount) return {};
  return Names().at(Index - 1);
}

int TPicShowEffects::GetEffectIndex(const QString& Name) {
  const QString name = Name.trimmed();
  const int at = Names().indexOf(name);
  if (at >= 0) return at + 1;
  return name == RandomEffectName() ? 0 : -1;
}

int TPicShowEffects::RandomStyle() {
  return static_cast<int>(QRandomGenerator::global()->bounded(1, EffectCount + 1));
}
