/*
 * Stores the rows of a media's property bag and reads their values back as strings, integers or
 * booleans. Each row is allocated on its own behind a unique_ptr, so a reference returned by Add
 * or GetItem stays valid while more rows are added, until that row is deleted or the bag is
 * cleared. The mutators and typed readers take FLock themselves; GetItem and Count do not.
 */
#include "entity/designed/uMediaData.h"

#include <stdexcept>

TMediaDataItem& TMediaData::Add() {
  std::lock_guard guard(FLock);
  FItems.push_back(std::make_unique<TMediaDataItem>());
  return *FItems.back();
}

void TMediaData::Clear() {
  std::lock_guard guard(FLock);
  FItems.clear();
}

void TMediaData::Delete(int Index) {
  std::lock_guard guard(FLock);
  // checkedIndex throws before erase runs, so a bad index leaves the bag unchanged.
  FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(checkedIndex(Index)));
}

std::size_t TMediaData::checkedIndex(int Index) const {
  if (Index < 0 || Index >= Count()) throw std::out_of_range("media data index out of range");
  return static_cast<std::size_t>(Index);
}

TMediaDataItem& TMediaData::GetItem(int Index) {
  return *FItems[checkedIndex(Index)];
}

const TMediaDataItem& TMediaData::GetItem(int Index) const {
  return *FItems[checkedIndex(Index)];
}

TMediaDataItem* TMediaData::FindItem(const QString& Name) {
  std::lock_guard guard(FLock);
  // Both sides are trimmed and upper-cased, so " Left " matches a caption "left".
  const QString wanted = Name.trimmed().toUpper();
  for (const auto& item : FItems)
    if (item->PropertyName.trimmed().toUpper() == wanted) return item.get();
  return nullptr;
}

void TMediaData::SetItem(int Index, const QString& Caption, const QVariant& Value) {
  std::lock_guard guard(FLock);
  TMediaDataItem& item = GetItem(Index);
  item.PropertyName = Caption;
  item.PropertyVal = Value;
}

QString TMediaData::ItemString(int Index) const {
  std::lock_guard guard(FLock);
  return GetItem(Index).PropertyVal.toString();
}

int TMediaData::ItemInteger(int Index, int Default) const {
  bool ok = false;
  // " 42 " gives 42, while "" or "4x" fails toInt and returns Default.
  const int value = ItemString(Index).trimmed().toInt(&ok);
  return ok ? value : Default;
}

bool TMediaData::ItemBoolean(int Index, bool Default) const {
  std::lock_guard guard(FLock);
  const QVariant& value = GetItem(Index).PropertyVal;
  // A stored bool is used directly. Any other value goes through its string form, so BoolToStr's
  // "-1" reads back as true.
  if (value.typeId() == QMetaType::Bool) return value.toBool();
  return StrToBoolDef(value.toString(), Default);
}

bool TMediaData::StrToBoolDef(const QString& Text, bool Default) {
  const QString t = Text.trimmed();
  if (t.compare(QStringLiteral("true"), Qt::CaseInsensitive) == 0) return true;
  if (t.compare(QStringLiteral("false"), Qt::CaseInsensitive) == 0) return false;
  bool ok = false;
  const int number = t.toInt(&ok);
  // Any non-zero number is true: "-1" and "2" give true and "0" gives false, while "yes" returns
  // Default.
  if (!ok) return Default;
  return number != 0;
}
