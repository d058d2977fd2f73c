/*
 * Fills a combo box with one swatch entry per named colour, followed by a trailing picker entry
 * that opens the colour dialog. SetColorValue selects the matching named entry. When none matches,
 * it reuses or creates a single custom entry inserted just before the picker, and
 * FCustomPickerIndex keeps pointing at the picker. OnActivated turns the user's choice into a
 * value, shows it through SetColorValue and only then raises ColorChosen.
 */
#include "views/property/uPropertyColorBox.h"

#include <QColorDialog>
#include <QPixmap>
#include <QSignalBlocker>

#include "common/components/drawing/uColorRef.h"

const TPropertyColorBox::TNamedColor TPropertyColorBox::NamedColors[16] = {
    {0xFFFFFF, "白色"},   {0x00FFFF, "黄色"}, {0xC0C0C0, "亮灰色"}, {0xFFFF00, "青色"},
    {0x008000, "翠绿色"}, {0x808080, "灰色"}, {0x008080, "橄榄色"}, {0xFF00FF, "紫红色"},
    {0x808000, "暗青色"}, {0x0000FF, "红色"}, {0x008000, "绿色"},   {0x800080, "紫色"},
    {0x000080, "栗色"},   {0xFF0000, "蓝色"}, {0x800000, "臧青色"}, {0x000000, "黑色"},
};

namespace {

QIcon Swatch(std::int32_t Value) {
  QPixmap pixmap(28, 12);
  pixmap.fill(TColorRef::ToQColor(Value));
  return QIcon(pixmap);
}

// Item data roles: kColorRole holds an entry's colour value, and kCustomRole marks the one custom
// entry.
constexpr int kColorRole = Qt::UserRole;
constexpr int kCustomRole = Qt::UserRole + 1;

}  // namespace

TPropertyColorBox::TPropertyColorBox(QWidget* parent) : QComboBox(parent) {
  setIconSize(QSize(28, 12));
  for (const TNamedColor& named : NamedColors) {
    addItem(Swatch(named.Value), QString(), named.Value);
    setItemData(count() - 1, QString::fromUtf8(named.Name), Qt::ToolTipRole);
  }
  addItem(QStringLiteral("…"));
  FCustomPickerIndex = count() - 1;
  setItemData(FCustomPickerIndex, QStringLiteral("其他颜色"), Qt::ToolTipRole);
  connect(this, &QComboBox::activated, this, &TPropertyColorBox::OnActivated);
  // Selects the entry for value 0 without raising ColorChosen, since SetColorValue blocks signals.
  SetColorValue(0);
}

int TPropertyColorBox::CustomIndex() const {
  for (int i = 0; i < count(); ++i)
    if (itemData(i, kCustomRole).toBool()) return i;
  return -1;
}

void TPropertyColorBox::SetColorValue(std::int32_t Value) {
  const QSignalBlocker blocker(this);
  FValue = Value;
  int index = -1;
  // Only entries before the picker are searched, which includes the custom entry once it exists;
  // the first match wins.
  for (int i = 0; i < FCustomPickerIndex; ++i)
    if (itemData(i, kColorRole).toInt() == Value) {
      index = i;
      break;
    }
  int custom = CustomIndex();
  if (index < 0) {
    // The custom entry is created once and then reused. Inserting it at the picker's index pushes
    // the picker down one place: with 16 named colours the picker sits at 16, the custom entry
    // takes 16 and the picker moves to 17.
    if (custom < 0) {
      insertItem(FCustomPickerIndex, QString());
      custom = FCustomPickerIndex;
      ++FCustomPickerIndex;
      setItemData(custom, true, kCustomRole);
    }
    setItemIcon(custom, Swatch(Value));
    setItemData(custom, Value, kColorRole);
    index = custom;
  }
  setCurrentIndex(index);
}

void TPropertyColorBox::OnActivated(int Index) {
  std::int32_t chosen = FValue;
  // A cancelled dialog gives an invalid colour. Reselecting FValue moves the current index back
  // off the picker entry without emitting anything.
  if (Index == FCustomPickerIndex) {
    const QColor picked = QColorDialog::getColor(TColorRef::ToQColor(FValue), this);
    if (!picked.isValid()) {
      SetColorValue(FValue);
      return;
    }
    chosen = TColorRef::FromQColor(picked);
  } else {
    chosen = itemData(Index, kColorRole).toInt();
  }
  SetColorValue(chosen);
  emit ColorChosen(chosen);
}
