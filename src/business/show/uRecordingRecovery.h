#pragma once

#include <QString>
#include <functional>
#include <thread>
#include <vector>

// The recordings that a crash, a kill or a lost power supply left
// unfinished, made whole again at the next start: every listed recording
// that nobody writes any more is rebuilt from its packets (TAsfRepair)
// into the file it was meant to become, and the user is told.
class TRecordingRecovery {
 public:
  struct TOutcome {
    QString Unfinished;  // the file that was repaired (or could not be)
    QString Target;      // the recording as the user named it
    bool Repaired = false;
    // Nothing to do: the file is a finished recording already.
    bool WasComplete = false;
    double Seconds = 0;
    QString Error;
  };
  // Told on the GUI thread, once per recording; it may come after this
  // object is gone, so it must check what it reaches.
  using TOnOutcome = std::function<void(const TOutcome&)>;

  TRecordingRecovery() = default;
  // Cancels a repair under way (its original stays, still listed) and waits.
  ~TRecordingRecovery();
  TRecordingRecovery(const TRecordingRecovery&) = delete;
  TRecordingRecovery& operator=(const TRecordingRecovery&) = delete;

  // Repairs the pending recordings of listFolder on a thread of its own.
  void StartInBackground(const QString& listFolder, TOnOutcome OnOutcome);

  // The same, on the caller's thread.
  static std::vector<TOutcome> RepairPending(const QString& listFolder,
                                             const std::function<bool()>& Cancelled = {});
  // "cadmyra-cli repair FILE": the unfinished recording of FILE
  // (FILE.recording), or FILE itself when its header was never finished.
  static TOutcome RepairFile(const QString& File, const QString& listFolder);
  // What the window tells the user about one outcome.
  static QString Notice(const TOutcome& Outcome);

 private:
  std::jthread FWorker;
};
