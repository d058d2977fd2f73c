/*
 * Repairs recordings left unfinished, each rebuilt through TAsfRepair into the file it was meant
 * to become. RepairPending walks the pending list in order, removes each handled entry and
 * collects the outcomes. StartInBackground runs it on one jthread whose stop token is the cancel
 * check, and queues each outcome to the GUI thread. RepairFile finds the temporary and target
 * names for a single file.
 */
#include "business/show/uRecordingRecovery.h"

#include <QDir>
#include <QFileInfo>

#include "common/components/threads/uMainThread.h"
#include "platform/av/uAsfRepair.h"
#include "platform/av/uRecordingFile.h"
#include "platform/av/uUnfinishedRecordings.h"

namespace {

TRecordingRecovery::TOutcome Repair(const QString& Unfinished, const QString& Target,
                                    const std::function<bool()>& Cancelled) {
  TRecordingRecovery::TOutcome outcome;
  outcome.Unfinished = Unfinished;
  outcome.Target = Target;
  TAsfRepair::TReport report;
  const TAvResult result = TAsfRepair::Repair(Unfinished, Target, &report, Cancelled);
  outcome.Repaired = result.Ok();
  outcome.Seconds = report.Seconds;
  outcome.Error = result.Message();
  return outcome;
}

// The list entry of an unfinished file, if it has one.
void Unlist(const QString& listFolder, const QString& Unfinished) {
  // Entries are compared by absolute path, so a relative name still finds the entry for the same
  // temporary file; every matching entry is removed.
  const QString file = QFileInfo(Unfinished).absoluteFilePath();
  for (const auto& entry : TUnfinishedRecordings::Pending(listFolder))
    if (QFileInfo(entry.Temporary).absoluteFilePath() == file)
      TUnfinishedRecordings::Remove(entry.ListFile);
}

}  // namespace

TRecordingRecovery::~TRecordingRecovery() {
  if (FWorker.joinable()) {
    FWorker.request_stop();
    FWorker.join();
  }
}

void TRecordingRecovery::StartInBackground(const QString& listFolder, TOnOutcome OnOutcome) {
  // A second start is ignored: FWorker is never reset once it holds a thread, so each object runs
  // at most once.
  if (FWorker.joinable()) return;
  FWorker = std::jthread([listFolder, OnOutcome = std::move(OnOutcome)](std::stop_token stop) {
    const auto outcomes = RepairPending(listFolder, [&stop] { return stop.stop_requested(); });
    for (const TOutcome& outcome : outcomes) {
      // After a stop request nothing more is queued, but calls queued earlier still run, possibly
      // after this object is gone.
      if (stop.stop_requested()) return;
      if (OnOutcome) TMainThread::Queue([OnOutcome, outcome] { OnOutcome(outcome); });
    }
  });
}

std::vector<TRecordingRecovery::TOutcome> TRecordingRecovery::RepairPending(
    const QString& listFolder, const std::function<bool()>& Cancelled) {
  std::vector<TOutcome> outcomes;
  for (const auto& entry : TUnfinishedRecordings::Pending(listFolder)) {
    // Checked before each entry, so a cancel leaves the remaining entries listed for the next
    // start.
    if (Cancelled && Cancelled()) break;
    TOutcome outcome = Repair(entry.Temporary, entry.Target, Cancelled);
    // Interrupted: tried again at the next start. Otherwise told once; a
    // file that cannot be repaired stays where it is for the user.
    if (!outcome.Repaired && Cancelled && Cancelled()) break;
    TUnfinishedRecordings::Remove(entry.ListFile);
    outcomes.push_back(outcome);
  }
  return outcomes;
}

TRecordingRecovery::TOutcome TRecordingRecovery::RepairFile(const QString& File,
                                                            const QString& listFolder) {
  const QString file = QFileInfo(File).absoluteFilePath();
  const QString suffix = TRecordingFile::TemporaryNameFor(QString());
  QString unfinished, target;
  // There are three cases. FILE may be the temporary file, whose target is its name without the
  // suffix. It may have a temporary beside it, which is repaired into FILE. Otherwise FILE alone
  // is repaired in place.
  if (file.endsWith(suffix)) {
    unfinished = file;
    target = file.left(file.size() - suffix.size());
  } else if (QFileInfo::exists(TRecordingFile::TemporaryNameFor(file))) {
    unfinished = TRecordingFile::TemporaryNameFor(file);
    target = file;
  } else {
    unfinished = target = file;
  }
  TOutcome outcome;
  outcome.Unfinished = unfinished;
  outcome.Target = target;
  if (!QFileInfo::exists(unfinished)) {
    outcome.Error = QStringLiteral("%1 不存在").arg(QDir::toNativeSeparators(unfinished));
    return outcome;
  }
  // A temporary file that is not marked unfinished is taken as one a running recording still
  // writes, so it is left alone.
  if (unfinished != target && !TRecordingFile::IsUnfinished(unfinished)) {
    outcome.Error = QStringLiteral("%1 正在录制中").arg(QDir::toNativeSeparators(unfinished));
    return outcome;
  }
  if (unfinished == target && !TAsfRepair::IsUnfinished(file)) {
    outcome.WasComplete = true;
    return outcome;
  }
  outcome = Repair(unfinished, target, {});
  // Only a success delists the file; a failed one stays listed.
  if (outcome.Repaired) Unlist(listFolder, unfinished);
  return outcome;
}

QString TRecordingRecovery::Notice(const TOutcome& Outcome) {
  const QString target = QDir::toNativeSeparators(Outcome.Target);
  if (Outcome.Repaired)
    return QStringLiteral("上次的录制没有正常结束 (程序被中断), 视频已修复:\n%1\n时长 %2 秒")
        .arg(target)
        .arg(Outcome.Seconds, 0, 'f', 1);
  return QStringLiteral("上次的录制没有正常结束, 视频无法修复:\n%1\n%2\n原文件保留在 %3")
      .arg(target, Outcome.Error, QDir::toNativeSeparators(Outcome.Unfinished));
}
