#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>
#include <cstdint>
#include <memory>

class QLabel;
class QPushButton;
class QSlider;
class QToolButton;
class QTreeWidget;
class QTreeWidgetItem;
class TTSVideo;
class TVideoFilesList;

// "选择视频文件": edits a video media's list. Files and network addresses
// are added, removed and reordered, and the selected entry can be previewed
// in a small player with its position bar and volume.
//
// The rows hold their own copies of the entries; the caller's list changes,
// under its lock, only on "确定". The caller sets VideoFilesList and
// SoundLevel, calls LoadData, runs the window and reads SoundLevel back.
class TVideoListForm : public QDialog {
  Q_OBJECT
 public:
  enum TColumn { ColNumber = 0, ColName, ColPath, ColumnCount };
  static constexpr int PreviewSize = 190;

  explicit TVideoListForm(QWidget* parent = nullptr);
  ~TVideoListForm() override;

  TVideoFilesList* VideoFilesList = nullptr;  // not owned
  int SoundLevel = 2500;

  void LoadData();
  // The rows into VideoFilesList, in their order; the entry that was current
  // stays current where it went (see the .cpp).
  void SaveData();

  // The commands of the window's buttons.
  void AddVideoFiles(const QStringList& Files);
  void AddVideoUrl(const QString& Address);
  void DeleteVideos();
  void MoveUp();
  void MoveDown();
  void PreviewSelected();
  void StopPreview();

  void accept() override;
  void reject() override;

  QTreeWidget* lvVideo = nullptr;
  QPushButton* btnAdd = nullptr;
  QToolButton* btnAddMenu = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnUp = nullptr;
  QPushButton* btnDown = nullptr;
  QPushButton* btnPreview = nullptr;
  QPushButton* btnPlay = nullptr;
  QPushButton* btnStop = nullptr;
  QLabel* lbVolume = nullptr;
  QSlider* tbVolume = nullptr;
  QSlider* tbPosition = nullptr;
  QLabel* imgPreview = nullptr;
  QPushButton* btnOK = nullptr;
  QPushButton* btnCancel = nullptr;
  // The preview's player (null until something was previewed).
  TTSVideo* PreviewPlayer() const { return FPreview.get(); }

 private:
  QTreeWidgetItem* AppendRow(const QString& Path, int MediaType, int Tag);
  QTreeWidgetItem* SelectedRow() const;
  void MoveSelected(bool Up);
  void Renumber();
  void ShowPreviewPicture();
  void FollowPreviewPosition();

  QString FLastFolder;
  // The preview plays a list of its own with the one selected entry.
  std::unique_ptr<TVideoFilesList> FPreviewList;
  std::unique_ptr<TTSVideo> FPreview;
};
