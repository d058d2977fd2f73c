/*
 * Implements the repair command. With a file argument it repairs that one recording; without one
 * it repairs every pending entry in the default list folder. It prints one line per outcome and
 * turns the outcomes into the exit code.
 */
#include "business/show/uRepairCli.h"

#include <QDir>

#include "business/show/uRecordingRecovery.h"
#include "platform/av/uUnfinishedRecordings.h"

namespace {

// The argument's name is used both to declare it in Command and to read it back in Repair, so the
// two must share this value.
const QString kFile = QStringLiteral("FILE.wmv");

void Line(std::FILE* Stream, const QString& Text) {
  std::fprintf(Stream, "%s\n", Text.toUtf8().constData());
  std::fflush(Stream);
}

// One line for one recording; true when nothing is left to do for it.
bool Report(const TRecordingRecovery::TOutcome& Outcome, std::FILE* Out, std::FILE* Err) {
  const QString target = QDir::toNativeSeparators(Outcome.Target);
  if (Outcome.WasComplete) {
    Line(Out, QStringLiteral("%1 is complete: nothing to repair").arg(target));
    return true;
  }
  if (Outcome.Repaired) {
    Line(Out, QStringLiteral("repaired: %1 (%2 s)").arg(target).arg(Outcome.Seconds, 0, 'f', 1));
    return true;
  }
  Line(Err, QStringLiteral("cadmyra-cli: %1: cannot repair: %2").arg(target, Outcome.Error));
  return false;
}

}  // namespace

TCommandLine::TCommand TRepairCli::Command() {
  return {QStringLiteral("repair"),
          QStringLiteral("repair a recording that never finished (without FILE.wmv: every "
                         "unfinished recording)"),
          {TCommandLine::TArgument::Optional(kFile, QStringLiteral("the recording to repair"))},
          {}};
}

int TRepairCli::Repair(const TCommandLine::TParsed& Parsed, std::FILE* Out, std::FILE* Err) {
  const QString list = TUnfinishedRecordings::DefaultFolder();
  const QString file = Parsed.Value(kFile);
  if (!file.isEmpty()) return Report(TRecordingRecovery::RepairFile(file, list), Out, Err) ? 0 : 1;
  const auto outcomes = TRecordingRecovery::RepairPending(list);
  if (outcomes.empty()) Line(Out, QStringLiteral("no unfinished recordings"));
  bool ok = true;
  // Report is called before the && so every outcome is printed even after a failure. A single
  // failure makes the exit code 1, while an empty list exits 0.
  for (const auto& outcome : outcomes) ok = Report(outcome, Out, Err) && ok;
  return ok ? 0 : 1;
}
