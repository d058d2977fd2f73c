#pragma once

#include <QString>
#include <QStringList>
#include <vector>

#include "uIniDocument.h"

// An INI file on disk, read when the object is made.
//
// Reads come from that copy. Writes change the copy at once and are also
// remembered; UpdateFile then reads the file on disk again, replays only the
// remembered changes onto it and replaces the file atomically, all under a
// lock file. So a batch of writes followed by one UpdateFile is one atomic
// save of exactly the keys and sections it names, and a second writer (another
// object or another process) never loses its keys to this object's older copy.
//
// The file is written as UTF-8; on read, text that is not valid UTF-8 is taken
// as GB18030 (the Simplified Chinese code page older copies of the file were
// written in). Section and key names must not contain '=' or start with '['.
class TIniFile {
 public:
  explicit TIniFile(QString fileName);

  const QString& FileName() const { return FFileName; }

  QString ReadString(const QString& section, const QString& key, const QString& def) const;
  // A value that is not a whole number in the range of int reads as def.
  int ReadInteger(const QString& section, const QString& key, int def) const;
  // Stored as a number: true when it is not 0.
  bool ReadBool(const QString& section, const QString& key, bool def) const;
  // Key names of the section in file order.
  QStringList ReadSection(const QString& section) const;
  // Key/value pairs of the section in file order, each entry with its own value.
  std::vector<TIniDocument::TEntry> ReadSectionValues(const QString& section) const;
  QStringList ReadSections() const;
  bool SectionExists(const QString& section) const;
  bool ValueExists(const QString& section, const QString& key) const;

  void WriteString(const QString& section, const QString& key, const QString& value);
  void WriteInteger(const QString& section, const QString& key, int value);
  void WriteBool(const QString& section, const QString& key, bool value);
  void DeleteKey(const QString& section, const QString& key);
  void EraseSection(const QString& section);

  bool HasPendingChanges() const { return !FChanges.empty(); }
  // Merges the pending changes into the file as it is now on disk and writes
  // it. False when the file could not be read back or written; the pending
  // changes are then kept so that a later call may try again, and the file
  // on disk is as it was. Nothing is written when nothing is pending.
  bool UpdateFile();
  // Why the last UpdateFile failed, in the user's words; empty after success.
  const QString& LastError() const { return FLastError; }

 private:
  enum class TChangeKind { SetValue, DeleteKey, EraseSection };
  struct TChange {
    TChangeKind Kind;
    QString Section;
    QString Key;
    QString Value;
  };

  static void Apply(TIniDocument& doc, const TChange& change);
  void Record(TChange change);
  static QString DecodeText(const QByteArray& bytes);
  // False when the file exists but cannot be read.
  static bool ReadFile(const QString& fileName, TIniDocument& doc);

  QString FFileName;
  TIniDocument FDocument;
  std::vector<TChange> FChanges;
  QString FLastError;
};
