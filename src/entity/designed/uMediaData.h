#pragma once

#include <QString>
#include <QVariant>
#include <memory>
#include <mutex>
#include <vector>

#include "common/components/threads/uCriticalSection.h"
#include "entity/designed/uMediaDataItem.h"

class IMediaObject;

// The property bag of one media object, shared by the media object and the
// property panel. The item order is fixed per media class; it is the
// contract between the media's WriteMediaData/ReadMediaData and its property
// view. Every whole-bag read or write happens under Lock().
//
// The bag is held by std::shared_ptr: a property view may keep it a moment
// longer than the media object lives. The media object clears _IMediaObject
// (under the lock) when it goes, so a late caller finds nullptr, never a
// freed object.
class TMediaData {
 public:
  TMediaData() = default;
  TMediaData(const TMediaData&) = delete;
  TMediaData& operator=(const TMediaData&) = delete;

  [[nodiscard]] std::unique_lock<TCriticalSection_> Lock() {
    return std::unique_lock<TCriticalSection_>(FLock);
  }

  // Not owned; nullptr once the owning media object is gone.
  IMediaObject* _IMediaObject = nullptr;
  QString PropertyViewClassName;

  TMediaDataItem& Add();
  void Clear();
  void Delete(int Index);
  int Count() const { return static_cast<int>(FItems.size()); }
  // Throws std::out_of_range outside 0..Count()-1.
  TMediaDataItem& GetItem(int Index);
  const TMediaDataItem& GetItem(int Index) const;
  TMediaDataItem& Items(int Index) { return GetItem(Index); }
  // The first item whose caption equals Name after trimming, ignoring
  // letter case; nullptr when there is none.
  TMediaDataItem* FindItem(const QString& Name);

  // Conveniences for the media classes' WriteMediaData and ReadMediaData.
  void SetItem(int Index, const QString& Caption, const QVariant& Value);
  QString ItemString(int Index) const;
  // A decimal string (or number); Default when it is empty or no number.
  int ItemInteger(int Index, int Default) const;
  // "-1"/"0" or true/false in any letter case; Default otherwise.
  bool ItemBoolean(int Index, bool Default) const;

  // The bag's boolean form: "-1" for true, "0" for false.
  static QString BoolToStr(bool Value) {
    return Value ? QStringLiteral("-1") : QStringLiteral("0");
  }
  static bool StrToBoolDef(const QString& Text, bool Default);

 private:
  std::size_t checkedIndex(int Index) const;

  mutable TCriticalSection_ FLock;
  std::vector<std::unique_ptr<TMediaDataItem>> FItems;
};
