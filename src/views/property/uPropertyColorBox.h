#pragma once

#include <QComboBox>
#include <cstdint>

// The editor of colour rows: a drop-down of sixteen named colours shown as
// swatches (the names only as tool tips) and an entry that opens the colour
// dialog for any other colour. Values are 0x00BBGGRR.
class TPropertyColorBox : public QComboBox {
  Q_OBJECT
 public:
  explicit TPropertyColorBox(QWidget* parent = nullptr);

  std::int32_t ColorValue() const { return FValue; }
  // Shows Value (adding a custom entry when it is none of the named ones)
  // without raising ColorChosen.
  void SetColorValue(std::int32_t Value);

  // The named colours in list order.
  struct TNamedColor {
    std::int32_t Value;
    const char* Name;
  };
  static const TNamedColor NamedColors[16];

 signals:
  // The user picked a colour (a named one or one from the dialog).
  void ColorChosen(std::int32_t Value);

 private:
  void OnActivated(int Index);
  int CustomIndex() const;

  std::int32_t FValue = 0;
  int FCustomPickerIndex = -1;
};
