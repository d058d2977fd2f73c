/*
 * Loosens QSpinBox so that optionally signed digits with surrounding spaces are always acceptable.
 * Typed text is parsed by clamping it to the range, input is never fixed up, and Stepped is
 * emitted after each step.
 */
#include "views/property/uPropertySpinBox.h"

#include <algorithm>

#include <QLineEdit>
#include <QRegularExpression>
#include <QSignalBlocker>

TPropertySpinBox::TPropertySpinBox(QWidget* parent) : QSpinBox(parent) {
  setButtonSymbols(QAbstractSpinBox::UpDownArrows);
  setKeyboardTracking(true);
}

QValidator::State TPropertySpinBox::validate(QString& input, int& /*pos*/) const {
  static const QRegularExpression wholeNumber(QStringLiteral("^\\s*[-+]?\\d*\\s*$"));
  // Even empty or sign-only text is Acceptable; valueFromText then keeps the current value.
  return wholeNumber.match(input).hasMatch() ? QValidator::Acceptable : QValidator::Invalid;
}

int TPropertySpinBox::valueFromText(const QString& text) const {
  bool ok = false;
  const qlonglong number = text.trimmed().toLongLong(&ok);
  if (!ok) return value();
  return int(std::clamp<qlonglong>(number, minimum(), maximum()));
}

void TPropertySpinBox::fixup(QString& /*input*/) const {}

void TPropertySpinBox::stepBy(int steps) {
  QSpinBox::stepBy(steps);
  emit Stepped();
}

void TPropertySpinBox::SetValueQuietly(int Value) {
  const QSignalBlocker blocker(this);
  setValue(Value);
  // The text is set from value() explicitly, so it shows the clamped number rather than leftover
  // typing.
  lineEdit()->setText(QString::number(value()));
}
