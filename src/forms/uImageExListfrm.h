#pragma once

#include <QDialog>
#include <QStringList>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

#include "entity/designed/uPauseTime.h"

class QCheckBox;
class QComboBox;
class QFileDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TImageExItem;
class TImageExList;
class TPicShowPreview;
class TTime;

// "选择图片组": edits the pictures of a slideshow. Pictures are added from
// files, removed and reordered, each gets its transition effect, and the
// slideshow's automatic mode, pause and effect switch are set; the preview
// plays the selected picture, or the whole list, with its transitions.
//
// The rows hold free-standing copies of the items; the caller's list is
// changed, under its lock, only when the user presses "确定". The caller sets
// ImageExList, CurrentIndex, AutoModel, AutoModel_PauseTime and
// EnableEffect, calls LoadData, runs the window and reads the values back.
class TImageExListFrom : public QDialog {
  Q_OBJECT
 public:
  // Milliseconds on a monotonic clock.
  using TClock = std::function<std::int64_t()>;
  enum TColumn { ColNumber = 0, ColName, ColEffect, ColPath, ColumnCount };

  // The longest pause the editor takes: the media's own limit.
  static constexpr int MaxPauseTime = TPauseTime::Max;  // seconds
  static constexpr int AutoPreviewInterval = 1000;      // ms
  static constexpr int RowHeight = 19;

  // aClock drives the preview's transitions and the automatic preview's
  // pause (nullptr: the steady clock).
  explicit TImageExListFrom(QWidget* parent = nullptr, TClock aClock = nullptr);
  ~TImageExListFrom() override;

  // Exchanged with the caller.
  TImageExList* ImageExList = nullptr;  // not owned
  bool AutoModel = true;
  std::int32_t AutoModel_PauseTime = 3;
  bool EnableEffect = false;
  // The current picture: in, its position when the editor opened; out, where
  // that picture is now or, when it was deleted, its old position kept
  // within the list (-1 for an empty list).
  std::int32_t CurrentIndex = 0;

  void LoadData();
  // Writes the rows back into ImageExList and the settings into the fields.
  // A pause time that is no positive whole number is refused with a message
  // before anything changes (false).
  bool SaveData();

  // The pause box's seconds: nothing for text that is no positive whole
  // number; more than MaxPauseTime is taken as MaxPauseTime.
  std::optional<int> PauseTime() const;

  // The commands of the window's buttons, keys and clicks.
  void AddPictures();
  void AddPictureFiles(const QStringList& Files);
  void DeletePictures();
  void MoveUp();
  void MoveDown();
  void PreviewSelected();
  void StartAutoPreview();
  void StopAutoPreview();
  void OnAutoPreviewTimer();
  // An entry of the effect chooser was picked (0 "随机效果", then the effects).
  void ChooseEffect(int Index);

  // The file dialog's filter.
  static QString PictureFilter();

  QTreeWidget* List() const { return lvImage; }
  // The row's free-standing item (nullptr outside the list).
  TImageExItem* RowItem(int Row) const;
  // The row the commands act on: the current row when it is selected,
  // otherwise the first selected one.
  QTreeWidgetItem* SelectedRow() const;
  QComboBox* EffectChooser() const { return FComboBox; }
  bool ComboBoxVisible() const { return FComboBoxVisible; }
  QCheckBox* AutoModelBox() const { return cbAutoModel; }
  QLineEdit* PauseTimeEdit() const { return edtPauseTime; }
  QCheckBox* EnableEffectBox() const { return cbEnableEffect; }
  QToolButton* AutoPreviewButton() const { return btnAutoPreview; }
  QFileDialog* OpenPicDialog() const { return dlgOpenPic; }
  TPicShowPreview* Preview() const { return FPreview; }
  bool AutoPreviewRunning() const;

 public slots:
  // "确定": saves and closes; a refused pause time keeps the window open.
  void accept() override;
  // "取消": closes without saving.
  void reject() override;

 protected:
  bool eventFilter(QObject* Watched, QEvent* Event) override;
  void showEvent(QShowEvent* Event) override;

 private:
  QTreeWidgetItem* AppendRow(const QString& Path, const QString& EffectName, int EffectStyle,
                             int Tag);
  void Renumber();
  void MoveSelected(bool MoveUp);
  void SelectOnly(QTreeWidgetItem* Row);
  void ShowComboBox();
  void PlaceComboBox();
  void HideComboBox();
  void OnSelectionChanged();
  void OnListClick();
  bool OnListKey(int Key);
  void ShowPauseControls(bool Visible);

  QPushButton* btnAdd;
  QPushButton* btnDelete;
  QPushButton* btnUp;
  QPushButton* btnDown;
  QTreeWidget* lvImage;
  TPicShowPreview* FPreview;
  QPushButton* btnPreview;
  QToolButton* btnAutoPreview;
  QCheckBox* cbAutoModel;
  QLabel* lblPauseTime;
  QLineEdit* edtPauseTime;
  QLabel* lblSecond;
  QCheckBox* cbEnableEffect;
  QPushButton* btnOK;
  QPushButton* btnCancel;
  QFileDialog* dlgOpenPic;
  QTimer* AutoPreviewTimer;

  // The effect chooser; it sits over the selected row's effect cell.
  QComboBox* FComboBox;
  // The chooser may follow the selected row (not while the automatic
  // preview runs).
  bool FComboBoxVisible = true;
  std::unique_ptr<TTime> Time;
  bool IsDoingAutoPreviewTimer = false;
  // Rows are being moved: the selection changes are not the user's.
  bool FMovingRows = false;
};
