/*
 * Runs the service binary as a child process for a test, with its database, call log and upload
 * store kept inside a private temporary folder. Start first registers each account through the
 * binary's adduser command. It then launches the binary on port 0 and reads standard output until
 * the first line to learn which loopback URL it bound. Calls, ClearCalls, UploadFiles and SeedAds
 * work on files in that same folder directly, and SeedAds runs the binary once more against the
 * same database. The destructor stops the long-running process.
 */
#include "ReferenceService.h"

#include <QDirIterator>
#include <QFile>
#include <QJsonDocument>
#include <QRegularExpression>

TReferenceService::TReferenceService(const QStringList& Extra) : FExtra(Extra) {}

TReferenceService::~TReferenceService() {
  // There is nothing to stop when Start was never called or the process has already exited.
  if (FProcess.state() == QProcess::NotRunning) return;
  // Asks the process to end first, and kills it only if it has not finished within 5 s; the last
  // wait reaps it before the QProcess member is destroyed.
  FProcess.terminate();
  if (!FProcess.waitForFinished(5000)) FProcess.kill();
  FProcess.waitForFinished(2000);
}

bool TReferenceService::AddAccount(const QString& Database, const QString& User,
                                   const QString& Password) {
  QProcess add;
  add.start(QStringLiteral(CADMYRA_SERVICE_PATH),
            {QStringLiteral("--db"), Database, QStringLiteral("adduser"), User});
  if (!add.waitForStarted(5000)) return false;
  // The password goes on standard input followed by a newline, not on the command line; closing
  // the write channel then marks the end of input.
  add.write(Password.toUtf8() + '\n');
  add.closeWriteChannel();
  // Success needs both a finish within 10 s and exit code 0.
  return add.waitForFinished(10000) && add.exitCode() == 0;
}

bool TReferenceService::Start(const QStringList& Accounts) {
  const QString db = FDir.filePath(QStringLiteral("service.db"));
  // Each account is "user:password" and is split at the first colon, so "a:b:c" gives user "a" and
  // password "b:c".
  for (const QString& account : Accounts)
    if (!AddAccount(db, account.section(QLatin1Char(':'), 0, 0),
                    account.section(QLatin1Char(':'), 1))) {
      FError = QStringLiteral("cannot add the account ") + account;
      return false;
    }
  FProcess.setProcessChannelMode(QProcess::SeparateChannels);
  // Port 0 lets the service pick a free port; FExtra comes after the fixed arguments.
  FProcess.start(QStringLiteral(CADMYRA_SERVICE_PATH),
                 QStringList{QStringLiteral("--port"), QStringLiteral("0"), QStringLiteral("--db"),
                             db, QStringLiteral("--log"), FDir.filePath(QStringLiteral("calls.log"))} +
                     FExtra);
  // Collects stdout until a newline arrives or 10 s pass with no new output; a process that dies
  // or stays silent ends the loop with no match.
  QByteArray out;
  while (!out.contains('\n') && FProcess.waitForReadyRead(10000)) out += FProcess.readAllStandardOutput();
  const QRegularExpressionMatch m =
      QRegularExpression(QStringLiteral("(http://127\\.0\\.0\\.1:\\d+)")).match(QString::fromUtf8(out));
  // Both the partial stdout and whatever stderr holds go into FError for the test's failure
  // message.
  if (!m.hasMatch()) {
    FError = QStringLiteral("the service did not come up: ") + QString::fromUtf8(out) +
             QString::fromUtf8(FProcess.readAllStandardError());
    return false;
  }
  FUrl = m.captured(1);
  return true;
}

QStringList TReferenceService::Calls() const {
  QFile log(FDir.filePath(QStringLiteral("calls.log")));
  // A log that cannot be opened yields an empty list; blank lines are dropped.
  if (!log.open(QIODevice::ReadOnly)) return {};
  return QString::fromUtf8(log.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void TReferenceService::ClearCalls() {
  QFile log(FDir.filePath(QStringLiteral("calls.log")));
  // Opening with Truncate empties the file in place rather than removing it.
  if (log.open(QIODevice::WriteOnly | QIODevice::Truncate)) log.close();
}

QStringList TReferenceService::UploadFiles() const {
  QStringList files;
  QDirIterator it(FDir.filePath(QStringLiteral("service.db.files")), QDir::Files,
                  QDirIterator::Subdirectories);
  while (it.hasNext()) files << it.next();
  // Sorted so the result does not depend on directory iteration order.
  files.sort();
  return files;
}

QStringList TReferenceService::UploadedVideos() const {
  // The match is case-sensitive, so only names ending in lowercase .wmv count.
  return UploadFiles().filter(QRegularExpression(QStringLiteral("\\.wmv$")));
}

bool TReferenceService::SeedAds(const QString& User, const QJsonObject& Schedule) {
  QStringList arguments{QStringLiteral("--db"), FDir.filePath(QStringLiteral("service.db"))};
  // The seeding reads the same clock as the running service.
  const qsizetype offset = FExtra.indexOf(QStringLiteral("--clock-offset"));
  // Copies the option with its value, e.g. Extra {"--clock-offset", "3600"} adds both; an option
  // given last with no value is left out.
  if (offset >= 0 && offset + 1 < FExtra.size()) arguments << FExtra.mid(offset, 2);
  arguments << QStringLiteral("seedads") << User;
  // An empty schedule passes no --schedule argument at all.
  if (!Schedule.isEmpty()) {
    const QString file = FDir.filePath(QStringLiteral("ads.json"));
    QFile out(file);
    if (!out.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
      FError = QStringLiteral("cannot write ") + file;
      return false;
    }
    out.write(QJsonDocument(Schedule).toJson());
    out.close();
    arguments << QStringLiteral("--schedule") << file;
  }
  QProcess seed;
  seed.start(QStringLiteral(CADMYRA_SERVICE_PATH), arguments);
  // A timeout or a nonzero exit puts the command's stderr into FError.
  if (!seed.waitForFinished(20000) || seed.exitCode() != 0) {
    FError = QString::fromUtf8(seed.readAllStandardError());
    return false;
  }
  return true;
}
