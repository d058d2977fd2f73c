/*
 * Binds a property view to a grid. Create clears the grid, and ConnectEvent saves the grid's
 * current OnEdited and OnItemChanged handlers and installs the view's own. The destructor puts the
 * saved handlers back through RestoreEvent. Every handler the view hands out captures a weak
 * pointer to FAlive and does nothing once it has expired, because rows and the grid can outlive
 * the view. An edit runs CommitChange, which writes the rows back into the media bag, optionally
 * through EditRecorder, then has the media reread the bag and refresh.
 */
#include "views/property/uPropertyView.h"

#include "common/params/uPublicParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "entity/designed/uIMediaObject.h"
#include "entity/designed/uMediaData.h"

#include <QRegularExpression>

TPropertyView::~TPropertyView() {
  *FAlive = false;
  RestoreEvent();
}

void TPropertyView::Create(TPropertyGrid* aGrid) {
  EnterValInValidateHint.clear();
  cxPropertyView = aGrid;
  FGridGuard = aGrid;
  // Any bag from an earlier binding is dropped.
  MediaData.reset();
  if (!cxPropertyView) return;
  InitPropertyView();
  ConnectEvent();
}

void TPropertyView::InitPropertyView() {
  if (!cxPropertyView) return;
  cxPropertyView->SetTitle(TPropertyGrid::DefaultTitle());
  cxPropertyView->ClearRows();
}

void TPropertyView::SetMediaKind(const QString& MediaKind) {
  if (cxPropertyView) cxPropertyView->SetTitle(TPropertyGrid::TitleFor(MediaKind));
}

void TPropertyView::ConnectEvent() {
  cxPropertyView->BeginUpdate();
  // The previous handlers are saved first so RestoreEvent can put them back, which lets views
  // replace one another on the same grid.
  cxVerticalGridEditedEvent = cxPropertyView->OnEdited;
  cxVerticalGridItemChangedEvent = cxPropertyView->OnItemChanged;
  std::weak_ptr<bool> alive = FAlive;
  cxPropertyView->OnEdited = [this, alive](TPropertyGridRow* Row) {
    if (!alive.expired()) OnPropertyPanelEdited(Row);
  };
  cxPropertyView->OnItemChanged = [this, alive](TPropertyGridRow* Row) {
    if (!alive.expired()) OnPropertyPanelItemChanged(Row);
  };
  cxPropertyView->EndUpdate();
}

void TPropertyView::RestoreEvent() {
  if (!FGridGuard) return;
  FGridGuard->BeginUpdate();
  FGridGuard->OnEdited = cxVerticalGridEditedEvent;
  FGridGuard->OnItemChanged = cxVerticalGridItemChangedEvent;
  FGridGuard->EndUpdate();
}

void TPropertyView::OnPropertyPanelEdited(TPropertyGridRow* /*Row*/) {
  CommitChange();
}

void TPropertyView::CommitChange() {
  // The change may free this view (refreshing the media can show another
  // media's bag): nothing of it is used afterwards.
  std::weak_ptr<bool> alive = FAlive;
  auto change = [this, alive] {
    if (!alive.expired()) OnChangItem();
  };
  // When both a recorder and a bag exist, the recorder receives the bag and the change to run;
  // otherwise the change runs at once.
  const TEditRecorder recorder = EditRecorder;
  if (recorder && MediaData)
    recorder(MediaData, change);
  else
    change();
}

void TPropertyView::OnChangItem() {
  WriteMediaData();
  // Keep the bag: refreshing the media may show another media's bag and
  // free this view.
  const std::shared_ptr<TMediaData> bag = MediaData;
  if (!bag) return;
  IMediaObject* media = nullptr;
  {
    // Only the media pointer is read under the bag's lock, and the lock is released before
    // ReadMediaData and RefreshMedia run.
    auto guard = bag->Lock();
    media = bag->_IMediaObject;
  }
  if (!media) return;
  // The media first rereads the bag just written, then refreshes from it.
  media->ReadMediaData();
  media->RefreshMedia();
}

void TPropertyView::OnEditPropertiesButtonClick(TPropertyGridRow* /*Row*/, int /*ButtonIndex*/) {
  // Focus moves to the grid only when it can take focus and is shown; an editor holding typing
  // then loses focus, which posts it through editingFinished.
  if (cxPropertyView && cxPropertyView->focusPolicy() != Qt::NoFocus && cxPropertyView->isVisible())
    cxPropertyView->setFocus(Qt::OtherFocusReason);
}

void TPropertyView::OnEditPropertiesValidate(TPropertyGridRow* Row, QString& DisplayValue,
                                             QString& ErrorText, bool& Error) {
  // Only text already judged an error is handled; valid text passes through untouched.
  if (!Error) return;
  if (Row->Kind() == TPropertyRowKind::SpinEdit) {
    const QString text = DisplayValue.trimmed();
    bool ok = false;
    const qlonglong number = text.toLongLong(&ok);
    // A whole number too long even for 64 bits still names a side.
    static const QRegularExpression digits(QStringLiteral("^[-+]?\\d+$"));
    // With range 0..100, "250" becomes "100", "-5" becomes "0", and a 30-digit number becomes 100
    // or 0 by its sign, with Error cleared in each case. Text that is no whole number is emptied
    // and stays an error.
    if (ok || digits.match(text).hasMatch()) {
      const bool negative = text.startsWith(QLatin1Char('-'));
      if ((ok && number > Row->MaxValue()) || (!ok && !negative))
        DisplayValue = QString::number(Row->MaxValue());
      else if ((ok && number < Row->MinValue()) || (!ok && negative))
        DisplayValue = QString::number(Row->MinValue());
      Error = false;
    } else {
      DisplayValue.clear();
    }
  } else {
    DisplayValue.clear();
  }
  // The hint is handed back in every handled case, whether or not the error was cleared.
  ErrorText = EnterValInValidateHint;
}

std::function<void(TPropertyGridRow*, int)> TPropertyView::ButtonHandler() {
  // The three handler factories give rows callbacks guarded by FAlive, so a row that outlives the
  // view calls nothing on it.
  std::weak_ptr<bool> alive = FAlive;
  return [this, alive](TPropertyGridRow* Row, int ButtonIndex) {
    if (!alive.expired()) OnEditPropertiesButtonClick(Row, ButtonIndex);
  };
}

std::function<void(TPropertyGridRow*, QString&, QString&, bool&)> TPropertyView::ValidateHandler() {
  std::weak_ptr<bool> alive = FAlive;
  return
      [this, alive](TPropertyGridRow* Row, QString& DisplayValue, QString& ErrorText, bool& Error) {
        if (!alive.expired()) OnEditPropertiesValidate(Row, DisplayValue, ErrorText, Error);
      };
}

std::function<void(TPropertyGridRow*)> TPropertyView::ValueChangedHandler() {
  std::weak_ptr<bool> alive = FAlive;
  return [this, alive](TPropertyGridRow* Row) {
    if (!alive.expired()) OnEditValueChanged(Row);
  };
}

QString TPropertyView::ItemCaption(const TMediaData& Bag, int Item) {
  // An index past the bag's end gives an empty caption or value instead of reading beyond it.
  return Item < Bag.Count() ? Bag.GetItem(Item).PropertyName : QString();
}

QVariant TPropertyView::ItemValue(const TMediaData& Bag, int Item) {
  return Item < Bag.Count() ? Bag.GetItem(Item).PropertyVal : QVariant();
}

void TPropertyView::WriteRow(TMediaData& Bag, int Item, TPropertyGridRow* Row,
                             const QVariant& Value) {
  // Only rows the user modified are written. Each written row is marked unmodified, so a second
  // write pass skips it.
  if (!Row || !Row->Modified() || Item >= Bag.Count()) return;
  Bag.GetItem(Item).PropertyVal = Value;
  Row->SetModified(false);
}

QStringList TPropertyView::YesNoItems() {
  return {QStringLiteral("是"), QStringLiteral("否")};
}

QStringList TPropertyView::TransparentItems() {
  return {QStringLiteral("透明"), QStringLiteral("不透明")};
}

IPubConList* TPropertyView::PubConList() {
  // Walks the global Sys chain and gives nullptr when any link is missing.
  if (!Sys || !Sys->FPublicObject || !Sys->FPublicObject->FPubParameter) return nullptr;
  return Sys->FPublicObject->FPubParameter->_IPubConList.get();
}

TSystemParameter* TPropertyView::SystemParameter() {
  if (!Sys || !Sys->FPublicObject || !Sys->FPublicObject->FPubParameter) return nullptr;
  return Sys->FPublicObject->FPubParameter->SystemParameter.get();
}
