#pragma once

#include <QString>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>

class TTimeThread;

// The status-bar figures of a running recording: the size of the file
// being written and the number of live viewers, refreshed every 5 s in
// panel 1. The figures are gathered on the manager's own thread; the GUI
// thread only receives the finished text as a queued call, so a slow file
// system or a busy recorder never holds it up.
class TPlayingStateManager {
 public:
  static constexpr int csTimeCyc = 5000;

  TPlayingStateManager();
  TPlayingStateManager(const TPlayingStateManager&) = delete;
  TPlayingStateManager& operator=(const TPlayingStateManager&) = delete;
  ~TPlayingStateManager();

  // Shows "OM" and starts the periodic report.
  void Start();
  // Stops the report and shows the final size alone.
  void Pause();

  // The file size in megabytes ("O" below 0.01, else truncated to two
  // decimals in shortest form) followed by "M".
  QString GetVideoSize() const;
  // How the push to a streaming server goes ("推流中", "重连中 (3)"…);
  // empty when the show is not pushed.
  std::function<QString()> PushStatusOf;
  static QString FormatVideoSize(std::int64_t aBytes);
  // The viewers of the current pipeline; empty without one.
  QString GetConnectedClients() const;
  // Panel 1's text: the size alone when paused, else with the viewers.
  QString VideoInfoText(bool IsPause) const;
  // Computes the text here and writes it on the GUI thread.
  void ShowVideoInfo(bool IsPause);

  void SetVideoFile(const QString& aVideoFile);
  QString VideoFile() const;

  // The viewer count of the current pipeline, or -1 without one; called on
  // the manager's thread.
  std::function<int()> ConnectedClientsOf;
  // Writes a status-bar panel; always called on the GUI thread.
  std::function<void(int PanelIndex, const QString& Text)> OutPutStatusBar;

  TTimeThread* TimeThread() const { return FTimeThread.get(); }

 private:
  void Output(const QString& Text);

  mutable std::mutex FMutex;
  QString FVideoFile;
  // Queued texts check it, so none lands after the manager is gone.
  std::shared_ptr<int> FAlive = std::make_shared<int>(0);
  std::unique_ptr<TTimeThread> FTimeThread;
};
