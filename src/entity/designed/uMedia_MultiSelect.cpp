/*
 * Keeps a five-row property bag for the multi-selection editor: four geometry rows and an init
 * flag. RefreshMedia copies every non-empty geometry row, matched by property name, into each
 * selected media's own bag, makes that media re-read its bag and then refreshes it.
 */
#include "entity/designed/uMedia_MultiSelect.h"

TMedia_MultiSelect::TMedia_MultiSelect() {
  MediaDataItemCount = 5;
  MediaData->PropertyViewClassName = QStringLiteral("TPropertyView_MultiSelect");
}

void TMedia_MultiSelect::InitData() {
  Left = Top = Width = Height = 0;
  IsInitData = true;
}

std::int32_t TMedia_MultiSelect::WriteMediaData() {
  auto guard = MediaData->Lock();
  // A bag with fewer than five rows is left untouched, so indices 0 to 4 are always valid below.
  if (MediaData->Count() < 5) return 0;
  MediaData->SetItem(0, QStringLiteral("左坐标"), QString::number(Left));
  MediaData->SetItem(1, QStringLiteral("顶坐标"), QString::number(Top));
  MediaData->SetItem(2, QStringLiteral("宽度"), QString::number(Width));
  MediaData->SetItem(3, QStringLiteral("高度"), QString::number(Height));
  MediaData->SetItem(4, QStringLiteral("是否初始化数据"), TMediaData::BoolToStr(IsInitData));
  return 0;
}

std::int32_t TMedia_MultiSelect::ReadMediaData() {
  auto guard = MediaData->Lock();
  if (MediaData->Count() < 5) return 0;
  std::int32_t* fields[] = {&Left, &Top, &Width, &Height};
  // An empty row keeps the current field: rows "10", "", "", "" change only Left.
  for (int i = 0; i < 4; ++i)
    if (!MediaData->ItemString(i).isEmpty()) *fields[i] = MediaData->ItemInteger(i, *fields[i]);
  IsInitData = MediaData->ItemBoolean(4, IsInitData);
  return 0;
}

void TMedia_MultiSelect::RefreshMedia() {
  WriteMultiSelectMediaData();
  RefreshMultiSelectMedia();
}

void TMedia_MultiSelect::WriteMultiSelectMediaData() {
  auto guard = MediaData->Lock();
  for (TDesignedMedia* designed : CurrentMultiDesignedMediaList) {
    TMediaObject* media = designed ? designed->MediaObject : nullptr;
    if (!media) continue;
    for (int i = 0; i < MultiMediaDataItemCount && i < MediaData->Count(); ++i) {
      const TMediaDataItem& row = MediaData->GetItem(i);
      // Blank rows are skipped, so a value the user left empty keeps each selected media's own
      // setting.
      if (row.PropertyVal.toString().isEmpty()) continue;
      if (TMediaDataItem* target = media->MediaData->FindItem(row.PropertyName)) {
        auto targetGuard = media->MediaData->Lock();
        target->PropertyVal = row.PropertyVal;
      }
    }
    // The target re-reads its bag, so its fields follow the copied values before
    // RefreshMultiSelectMedia redraws it.
    media->ReadMediaData();
  }
}

void TMedia_MultiSelect::RefreshMultiSelectMedia() {
  for (TDesignedMedia* designed : CurrentMultiDesignedMediaList)
    if (designed && designed->MediaObject) designed->MediaObject->RefreshMedia();
}
