/*
 * Reads are served from an in-memory TIniDocument; each write, delete or erase is applied to it at
 * once through Apply and appended to FChanges. UpdateFile does the saving: under a lock file it
 * parses the file as it now is on disk, replays FChanges onto that copy, writes it out through
 * TSafeFileWriter, and only then adopts the merged copy and empties FChanges.
 */
#include "uIniFile.h"

#include "platform/files/uSafeFileWriter.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>
#include <QStringDecoder>
#include <limits>
#include <utility>

namespace {

// Long enough for any other writer to finish a settings file; a lock left by
// a process that died is recognised and taken over by QLockFile.
constexpr int csLockTimeoutMs = 10000;

}  // namespace

TIniFile::TIniFile(QString fileName) : FFileName(std::move(fileName)) {
  // An unreadable file reads as empty, like a missing one.
  ReadFile(FFileName, FDocument);
}

QString TIniFile::ReadString(const QString& section, const QString& key, const QString& def) const {
  return FDocument.Value(section, key).value_or(def);
}

// Sign first, then '$' or 0x for hex, then digits only: " -$1F " reads as -31 and "+0x10" as 16,
// while "--5" or "- 5" fall back to def.
int TIniFile::ReadInteger(const QString& section, const QString& key, int def) const {
  const std::optional<QString> stored = FDocument.Value(section, key);
  if (!stored) return def;
  QString text = stored->trimmed();
  bool negative = false;
  if (text.startsWith(u'-') || text.startsWith(u'+')) {
    negative = text.front() == u'-';
    text.remove(0, 1);
  }
  int base = 10;
  if (text.startsWith(u'$')) {
    text.remove(0, 1);
    base = 16;
  } else if (text.startsWith(QLatin1String("0x"), Qt::CaseInsensitive)) {
    text.remove(0, 2);
    base = 16;
  }
  // Digits only from here: no second sign, no blanks inside.
  if (text.isEmpty() || text.front() == u'-' || text.front() == u'+' || text.front().isSpace())
    return def;
  bool ok = false;
  // The magnitude is parsed in 64 bits and negated before the range check, so "-2147483648" is
  // accepted and "2147483648" falls back to def.
  const qlonglong magnitude = text.toLongLong(&ok, base);
  if (!ok) return def;
  const qlonglong value = negative ? -magnitude : magnitude;
  if (value < std::numeric_limits<int>::min() || value > std::numeric_limits<int>::max())
    return def;
  return static_cast<int>(value);
}

bool TIniFile::ReadBool(const QString& section, const QString& key, bool def) const {
  // Anything ReadInteger rejects, such as "true" or "yes", reads as def, not as false.
  return ReadInteger(section, key, def ? 1 : 0) != 0;
}

QStringList TIniFile::ReadSection(const QString& section) const {
  QStringList keys;
  for (const auto& entry : FDocument.Entries(section)) keys.append(entry.first);
  return keys;
}

std::vector<TIniDocument::TEntry> TIniFile::ReadSectionValues(const QString& section) const {
  return FDocument.Entries(section);
}

QStringList TIniFile::ReadSections() const {
  return FDocument.SectionNames();
}

bool TIniFile::SectionExists(const QString& section) const {
  return FDocument.HasSection(section);
}

bool TIniFile::ValueExists(const QString& section, const QString& key) const {
  return FDocument.Value(section, key).has_value();
}

void TIniFile::WriteString(const QString& section, const QString& key, const QString& value) {
  Record({TChangeKind::SetValue, section, key, value});
}

void TIniFile::WriteInteger(const QString& section, const QString& key, int value) {
  WriteString(section, key, QString::number(value));
}

void TIniFile::WriteBool(const QString& section, const QString& key, bool value) {
  WriteString(section, key, value ? QStringLiteral("1") : QStringLiteral("0"));
}

void TIniFile::DeleteKey(const QString& section, const QString& key) {
  Record({TChangeKind::DeleteKey, section, key, {}});
}

void TIniFile::EraseSection(const QString& section) {
  Record({TChangeKind::EraseSection, section, {}, {}});
}

bool TIniFile::UpdateFile() {
  if (FChanges.empty()) return true;
  FLastError.clear();
  const QFileInfo info(FFileName);
  if (!QDir().mkpath(info.absolutePath())) {
    FLastError = QStringLiteral("无法建立文件夹");
    return false;
  }

  // The lock lives until this function returns, so it covers the read, the merge and the write,
  // and every early return releases it.
  QLockFile lock(FFileName + QStringLiteral(".lock"));
  if (!lock.tryLock(csLockTimeoutMs)) {
    // LockFailedError means someone else still held the lock at the time-out; any other error is
    // reported as a folder or disk problem.
    FLastError = lock.error() == QLockFile::LockFailedError
                     ? QStringLiteral("另一个程序正在写这个文件")
                     : QStringLiteral("无法锁定文件,文件夹可能只读或磁盘已满");
    return false;
  }

  TIniDocument merged;
  // Writing over a file that exists but cannot be read would throw away
  // every key this object does not own.
  if (!ReadFile(FFileName, merged)) {
    FLastError = QStringLiteral("无法读取原来的文件");
    return false;
  }
  // Replayed in recorded order: a later write to a key wins, and EraseSection followed by SetValue
  // leaves the section with just that key.
  for (const TChange& change : FChanges) Apply(merged, change);

  const TSafeFileWriter::TResult written =
      TSafeFileWriter::Write(FFileName, merged.ToText().toUtf8());
  if (!written.Ok()) {
    FLastError = written.Cause();
    return false;
  }

  // On any failure above, FDocument and FChanges are untouched, so a retry replays the same
  // changes onto a fresh read.
  FDocument = std::move(merged);
  FChanges.clear();
  return true;
}

QString TIniFile::DecodeText(const QByteArray& bytes) {
  // A byte-order mark names its encoding (UTF-8, or UTF-16 as some editors save INI files).
  if (const auto bom = QStringConverter::encodingForData(bytes)) {
    QStringDecoder decoder(*bom);
    return decoder.decode(bytes);
  }
  QStringDecoder utf8(QStringConverter::Utf8);
  const QString text = utf8.decode(bytes);
  // The decoder records invalid byte sequences, so text that is not UTF-8 is caught here.
  if (!utf8.hasError()) return text;
  QStringDecoder gb18030("GB18030");
  if (!gb18030.isValid()) return text;
  return gb18030.decode(bytes);
}

// Shared by Record, on the in-memory copy, and UpdateFile, on the fresh disk copy, so both see the
// same edit.
void TIniFile::Apply(TIniDocument& doc, const TChange& change) {
  switch (change.Kind) {
    case TChangeKind::SetValue:
      doc.SetValue(change.Section, change.Key, change.Value);
      break;
    case TChangeKind::DeleteKey:
      doc.DeleteKey(change.Section, change.Key);
      break;
    case TChangeKind::EraseSection:
      doc.EraseSection(change.Section);
      break;
  }
}

void TIniFile::Record(TChange change) {
  Apply(FDocument, change);
  FChanges.push_back(std::move(change));
}

// doc is replaced on every path. A missing file gives an empty document and true, so the first
// save creates the file; a file that will not open gives an empty document and false.
bool TIniFile::ReadFile(const QString& fileName, TIniDocument& doc) {
  QFile file(fileName);
  if (!file.exists()) {
    doc = TIniDocument::Parse(QString());
    return true;
  }
  if (!file.open(QIODevice::ReadOnly)) {
    doc = TIniDocument::Parse(QString());
    return false;
  }
  doc = TIniDocument::Parse(DecodeText(file.readAll()));
  return true;
}
