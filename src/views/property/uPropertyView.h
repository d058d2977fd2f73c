#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <functional>
#include <memory>

#include "views/property/uPropertyGrid.h"

class IPubConList;
class TSystemParameter;
class TMediaData;

// The property rows of one kind of media bag. A view is made by class name
// (TPropertyViewRegistry), then Create(Grid) builds its rows; it lives while
// bags of its class are shown. Concrete views (TPropertyView_Text, ...) keep
// one field per row.
//
// Writing rows back (WriteMediaData) copies only the rows the user changed
// since the bag was read: a value the grid cannot show exactly (a text with
// line breaks, one longer than a text box takes) stays as it is in the bag
// when another row is edited.
class TPropertyView {
 public:
  TPropertyView() = default;
  virtual ~TPropertyView();
  TPropertyView(const TPropertyView&) = delete;
  TPropertyView& operator=(const TPropertyView&) = delete;

  // The class name the registry knows this view by.
  virtual const char* ClassName() const = 0;

  // The second construction step: takes the grid, builds the rows and
  // connects to the grid's events.
  void Create(TPropertyGrid* aGrid);

  // Configures every row from the bag.
  virtual void ReadMediaData() {}
  // Copies the rows the user changed back into the bag.
  virtual void WriteMediaData() {}
  // Rows to bag, bag to media fields, media redrawn.
  virtual void OnChangItem();
  // The user committed a change of the rows: OnChangItem, run through the
  // EditRecorder when there is one (the design panel's undo records it).
  void CommitChange();

  // Runs Change, which applies a committed change to the media behind Bag.
  using TEditRecorder = std::function<void(const std::shared_ptr<TMediaData>& Bag,
                                           const std::function<void()>& Change)>;
  TEditRecorder EditRecorder;

  // Number rows for positions and sizes: the panel's own limit, so that no
  // media grows to a size no bitmap can have.
  static constexpr int MaxGeometryValue = 4096;
  // Number rows with no natural bound.
  static constexpr int MaxNumberValue = 2147483647;

  std::shared_ptr<TMediaData> MediaData;
  // The action panel bound to this view; not owned.
  QPointer<QObject> MediaActPanel;
  QString EnterValInValidateHint;

  // The caption and value of a bag item (call under the bag lock).
  static QString ItemCaption(const TMediaData& Bag, int Item);
  static QVariant ItemValue(const TMediaData& Bag, int Item);
  // Stores Value into the item when the user changed Row, then marks the
  // row unchanged. Call under the bag lock.
  static void WriteRow(TMediaData& Bag, int Item, TPropertyGridRow* Row, const QVariant& Value);
  // A yes/no row ("是"/"否") as the bag's boolean form.
  static QStringList YesNoItems();
  static QStringList TransparentItems();

  // The program's shared controls (dialogs) and settings; nullptr when the
  // program runs without them.
  static IPubConList* PubConList();
  static TSystemParameter* SystemParameter();

  TPropertyGrid* Grid() const { return cxPropertyView; }
  QString Title() const { return cxPropertyView ? cxPropertyView->Title() : QString(); }

  // Handlers bound to this view, for the row builder.
  std::function<void(TPropertyGridRow*, int)> ButtonHandler();
  std::function<void(TPropertyGridRow*, QString&, QString&, bool&)> ValidateHandler();
  std::function<void(TPropertyGridRow*)> ValueChangedHandler();

 protected:
  // The base clears the title and the rows; a concrete view calls it first,
  // then sets its title (SetMediaKind) and adds its rows.
  virtual void InitPropertyView();
  // The base gives the grid the focus (ending an edit in progress).
  virtual void OnEditPropertiesButtonClick(TPropertyGridRow* Row, int ButtonIndex);
  // Rejected number text is replaced by the nearest bound of the row's
  // range; other rejected text is emptied.
  virtual void OnEditPropertiesValidate(TPropertyGridRow* Row, QString& DisplayValue,
                                        QString& ErrorText, bool& Error);
  // A combo row's value changed (the views reshape themselves).
  virtual void OnEditValueChanged(TPropertyGridRow* Row) {}

  void SetMediaKind(const QString& MediaKind);

  TPropertyGrid* cxPropertyView = nullptr;

  // Expires when this view is freed: for work that may replace it.
  std::weak_ptr<bool> AliveToken() const { return FAlive; }

 private:
  void ConnectEvent();
  void RestoreEvent();
  void OnPropertyPanelEdited(TPropertyGridRow* Row);
  void OnPropertyPanelItemChanged(TPropertyGridRow* Row) {}

  std::function<void(TPropertyGridRow*)> cxVerticalGridEditedEvent;
  std::function<void(TPropertyGridRow*)> cxVerticalGridItemChangedEvent;
  // The grid may go first (the main window closes); then nothing is restored.
  QPointer<TPropertyGrid> FGridGuard;
  // Tells callbacks still queued on the grid that this view is gone.
  std::shared_ptr<bool> FAlive = std::make_shared<bool>(true);
};
