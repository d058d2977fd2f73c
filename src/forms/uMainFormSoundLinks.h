#pragma once

#include <QPointer>
#include <QStringList>
#include <functional>
#include <memory>

class TACSLevel;
class TMainForm;
class TVideoRecordControl;

// Joins the main window's sound commands to the program: "声音波形" adds a
// sound spectrum, "背景音乐" works the page's music (asking for its files
// first when it has none), "录音控制" chooses the recording input, and the
// two level meters follow the sound input.
class TMainFormSoundLinks {
 public:
  // Recorder answers the recorder of the current show pipeline, or nullptr.
  TMainFormSoundLinks(TMainForm& aMainForm,
                      std::function<std::shared_ptr<TVideoRecordControl>()> aRecorder);
  ~TMainFormSoundLinks();
  TMainFormSoundLinks(const TMainFormSoundLinks&) = delete;
  TMainFormSoundLinks& operator=(const TMainFormSoundLinks&) = delete;

  // What "背景音乐" does; the files are asked for only when the list is
  // empty (AskFiles unset: the sound-file dialog).
  void SelectBackgroundMusic();
  std::function<QStringList()> AskFiles;

 private:
  TMainForm& FMainForm;
  std::function<std::shared_ptr<TVideoRecordControl>()> FRecorder;
  QPointer<TACSLevel> FLevel;
};
