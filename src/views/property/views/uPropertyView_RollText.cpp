/*
 * Binds a roll-text media to grid rows: a text list, automatic play with a pause time, font,
 * colours, transparency, blend, position and border. Bag item 13 holds a pointer to the media's
 * own string list; the list row shows only its count, and EditTextList edits the list in place.
 * The pause time is clamped to MinPauseTime..MaxPauseTime both when it is read and when it is
 * written. SetAutoModel lets outside code set automatic play and commit it as an edit.
 */
#include "views/property/views/uPropertyView_RollText.h"

#include <algorithm>

#include "common/components/persist/uPersistentStrings.h"
#include "common/params/uIPubConList.h"
#include "entity/designed/uMediaData.h"
#include "views/property/uPropertyViewRowSetting.h"
#include "views/property/uStandardPropertyRows.h"

using RS = TPropertyViewRowSetting;

namespace {

// Bag index of the text-list item; the list row also takes its caption from this item.
constexpr int TextListItem = 13;

// The media's own list; nullptr once the media is gone. Call under the bag
// lock.
TPersistentStrings* TextListOf(TMediaData& Bag) {
  // Checked against Count so that a short bag gives nullptr instead of an out-of-range item.
  if (!Bag._IMediaObject || TextListItem >= Bag.Count()) return nullptr;
  return Bag.GetItem(TextListItem).PropertyVal.value<TPersistentStrings*>();
}

}  // namespace

QString TPropertyView_RollText::TextListCaption(int Count) {
  return QStringLiteral("文字项数目(%1)").arg(Count);
}

void TPropertyView_RollText::InitPropertyView() {
  TPropertyView::InitPropertyView();
  SetMediaKind(QStringLiteral("翻屏文字"));
  RowTextList = cxPropertyView->AddRow();
  RowAutoModel = cxPropertyView->AddRow();
  RowPauseTime = cxPropertyView->AddRow();
  RowFont = cxPropertyView->AddRow();
  RowFontColor = cxPropertyView->AddRow();
  RowBackGroundColor = cxPropertyView->AddRow();
  RowIsTransparent = cxPropertyView->AddRow();
  RowBlendVal = cxPropertyView->AddRow();
  Frame.AddPositionRows(cxPropertyView);
  Frame.AddBorderRows(cxPropertyView);
}

void TPropertyView_RollText::ReadMediaData() {
  if (!MediaData || !cxPropertyView) return;
  cxPropertyView->BeginUpdate();
  {
    auto guard = MediaData->Lock();
    TMediaData& bag = *MediaData;
    const TPersistentStrings* list = TextListOf(bag);
    // The count is all the row shows; the list is edited through the button.
    RS::SetButtonEdit(RowTextList, ItemCaption(bag, TextListItem), true, ButtonHandler(),
                      QStringLiteral("点击右侧按钮，编辑文字列表"),
                      TextListCaption(list ? int(list->Strings.size()) : 0));
    TStandardPropertyRows::ReadYesNo(this, RowAutoModel, bag, 14, "请选择是否自动播放");
    bool ok = false;
    // Parsed as text. A value that parses is clamped, so a stored pause below MinPauseTime shows
    // as MinPauseTime; a value that does not parse goes to the row unchanged.
    const qlonglong pause = ItemValue(bag, 15).toString().toLongLong(&ok);
    RS::SetSpinEdit(RowPauseTime, ItemCaption(bag, 15), true, nullptr, MaxPauseTime, MinPauseTime,
                    ValidateHandler(), QStringLiteral("请输入自动播放时的停顿时间数值"),
                    ok ? QVariant(std::clamp<qlonglong>(pause, MinPauseTime, MaxPauseTime))
                       : ItemValue(bag, 15));
    TStandardPropertyRows::ReadFont(this, RowFont, bag, 1);
    TStandardPropertyRows::ReadFontColor(RowFontColor, bag, 1);
    RS::SetButtonEdit_Color(RowBackGroundColor, ItemCaption(bag, 2), nullptr,
                            ItemValue(bag, 2).toInt(), QStringLiteral("请选择背景颜色"));
    TStandardPropertyRows::ReadTransparent(this, RowIsTransparent, bag, 3);
    TStandardPropertyRows::ReadBlend(RowBlendVal, bag, 4);
    Frame.ReadPosition(this, bag, 5);
    Frame.ReadBorder(this, bag, 9);
  }
  // Pause row visibility follows the automatic-play value just read.
  RangePropertyItems();
  Frame.RangePropertyItems();
  cxPropertyView->EndUpdate();
}

void TPropertyView_RollText::WriteMediaData() {
  if (!MediaData || !cxPropertyView) return;
  auto guard = MediaData->Lock();
  TMediaData& bag = *MediaData;
  // The font and list rows edit the media's own objects; their items keep
  // the references.
  RowFont->SetModified(false);
  TStandardPropertyRows::WriteFontColor(RowFontColor, bag, 1);
  WriteRow(bag, 2, RowBackGroundColor, RowBackGroundColor->Value().toInt());
  TStandardPropertyRows::WriteTransparent(RowIsTransparent, bag, 3);
  WriteRow(bag, 4, RowBlendVal, QString::number(RowBlendVal->Value().toInt()));
  Frame.WritePosition(bag, 5);
  Frame.WriteBorder(bag, 9);
  // Cleared without writing: item 13 keeps its pointer, and EditTextList has already changed the
  // list itself.
  RowTextList->SetModified(false);
  TStandardPropertyRows::WriteYesNo(RowAutoModel, bag, 14);
  // Clamped again, so any out-of-range value that reached the row is stored at the nearer bound.
  WriteRow(bag, 15, RowPauseTime,
           QString::number(std::clamp<qlonglong>(RowPauseTime->Value().toLongLong(), MinPauseTime,
                                                 MaxPauseTime)));
}

// Sets the row, marks it modified and re-ranges the rows before CommitChange, instead of posting
// the value as a user's choice would.
void TPropertyView_RollText::SetAutoModel(bool IsAutoModel) {
  if (!RowAutoModel) return;
  RowAutoModel->SetValue(YesNoItems()[IsAutoModel ? 0 : 1]);
  RowAutoModel->SetModified(true);
  RangePropertyItems();
  CommitChange();
}

void TPropertyView_RollText::RangePropertyItems() {
  RowPauseTime->SetVisible(RowAutoModel->ValueString() == YesNoItems()[0]);
}

// Copies the list out under the lock and edits the copy with the lock released. It writes the copy
// back under a second lock only if it changed. If the media went during the edit, the second
// TextListOf call returns nullptr and nothing is written.
void TPropertyView_RollText::EditTextList() {
  IPubConList* controls = PubConList();
  const std::shared_ptr<TMediaData> bag = MediaData;
  if (!controls || !bag) return;
  QStringList texts;
  {
    auto guard = bag->Lock();
    const TPersistentStrings* list = TextListOf(*bag);
    if (!list) return;
    texts = list->Strings;
  }
  const QStringList before = texts;
  // The bag stays unlocked while the form is open; the media may go
  // meanwhile.
  controls->GetInputTextList(texts);
  // An unchanged list posts nothing, so no edit cycle runs.
  if (texts == before) return;
  {
    auto guard = bag->Lock();
    TPersistentStrings* list = TextListOf(*bag);
    if (!list) return;
    list->Strings = texts;
  }
  // Runs the edit cycle: the media takes the new list.
  RowTextList->PostValue(TextListCaption(int(texts.size())));
}

void TPropertyView_RollText::OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex) {
  if (Row == RowTextList) {
    EditTextList();
  } else if (Row == RowFont) {
    TStandardPropertyRows::EditFont(Row, MediaData);
  } else if (Row == Frame.RowTexturePic) {
    Frame.ChooseTexture(cxPropertyView);
  } else {
    TPropertyView::OnEditPropertiesButtonClick(Row, ButtonIndex);
  }
}

// Both checks run on every change; any other row needs no follow-up.
void TPropertyView_RollText::OnEditValueChanged(TPropertyGridRow* Row) {
  if (Row == RowAutoModel) RangePropertyItems();
  if (Row == Frame.RowBorderStyle) Frame.RangePropertyItems();
}
