#pragma once

#include <QDialog>
#include <QLabel>
#include <QPushButton>
#include <QSlider>
#include <QStringList>
#include <QTreeWidget>
#include <cstdint>
#include <memory>

class TBackgroundMusicList;
class TTSSound_Player;

// "选择背景音乐文件": edits a page's music list. Rows can be added, deleted
// and moved; a row can be heard first through the preview player, whose
// volume bar changes only the preview. "确定" writes the rows back into
// the list, keeping the file that was current as the current one.
class TBackgroundMusicForm : public QDialog {
 public:
  explicit TBackgroundMusicForm(QWidget* Parent = nullptr);
  ~TBackgroundMusicForm() override;

  // The shared sound-file dialog: several files, in the dialog's order;
  // empty when cancelled.
  static QStringList OpenSoundFiles(QWidget* Parent);

  TBackgroundMusicList* BackgroundMusicList = nullptr;  // set by the caller
  void SetParameter(std::int32_t SoundLevel);
  void LoadData();
  void SaveData();
  // Appends one row per file (what "新增音乐" does after its dialog).
  void AddFiles(const QStringList& Files);
  // The rows' paths, in row order.
  QStringList RowPaths() const;

  QPushButton* btnAdd = nullptr;
  QPushButton* btnDelete = nullptr;
  QPushButton* btnUp = nullptr;
  QPushButton* btnDown = nullptr;
  QPushButton* btnVideoPreview = nullptr;
  QPushButton* btnOk = nullptr;
  QPushButton* btnCancel = nullptr;
  QTreeWidget* lvSound = nullptr;
  QPushButton* btnPlay = nullptr;
  QPushButton* btnStop = nullptr;
  QSlider* TeTrackBar = nullptr;
  QSlider* tbSoundLevel = nullptr;

 private:
  void AddRow(const QString& Path, int Tag);
  void Renumber();
  void MoveSelected(bool Up);
  void Preview();

  std::unique_ptr<TTSSound_Player> FPreview;
};
