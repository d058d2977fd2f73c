#pragma once

#include <QSpinBox>

// The integer editor of a number row. It lets the user type any whole
// number, also one beyond its range or beyond the integer range, so that the
// row's validation can replace it by the nearest bound instead of silently
// refusing the keystroke.
class TPropertySpinBox : public QSpinBox {
  Q_OBJECT
 public:
  explicit TPropertySpinBox(QWidget* parent = nullptr);

  QValidator::State validate(QString& input, int& pos) const override;
  void stepBy(int steps) override;

  // Puts a value in without raising any change notification.
  void SetValueQuietly(int Value);

 signals:
  // The user stepped the value with the arrows, the wheel or the keys.
  void Stepped();

 protected:
  int valueFromText(const QString& text) const override;
  void fixup(QString& input) const override;
};
