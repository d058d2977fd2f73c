#include "views/property/views/uPropertyView_MultiSelect.h"

#include "entity/designed/uMediaData.h"
#include "views/property/uPropertyViewRowSetting.h"

using RS = TPropertyViewRowSetting;

namespace {
// Bag item 4 of the multi-selection: its data was just initialised.
constexpr int kIsInitDataItem = 4;
const char* const kHints[] = {"请输入左坐标数值", "请输入顶坐标数值", "请输入宽度数值",
                              "请输入高度数值"};
}  // namespace

void TPropertyView_MultiSelect::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("多选媒体"));
  for (TPropertyGridRow*& row : Rows) row = cxPropertyView->AddRow();
}

void TPropertyView_MultiSelect::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    const bool initData = bag.Count() > kIsInitDataItem && bag.ItemBoolean(kIsInitDataItem, false);
    for (int i = 0; i < 4; ++i)
      RS::SetSpinEdit(Rows[i], ItemCaption(bag, i), true, nullptr, MaxGeometryValue, 0,
                      ValidateHandler(), QString::fromUtf8(kHints[i]),
                      initData ? QVariant(QString()) : ItemValue(bag, i));
  }
  cxPropertyView->EndUpdate();
}

void TPropertyView_MultiSelect::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  for (int i = 0; i < 4 && i < bag.Count(); ++i) {
    // Only what was typed now goes to the media: every other row is left
    // empty, which the multi-selection passes over.
    const QString typed = Rows[i]->ValueString().trimmed();
    bag.GetItem(i).PropertyVal = Rows[i]->Modified() ? typed : QString();
    Rows[i]->SetModified(false);
  }
}
