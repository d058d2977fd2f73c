#pragma once

#include <QPair>
#include <QString>
#include <QStringList>
#include <optional>
#include <utility>
#include <vector>

// The text of an INI file held line by line, so that a rewrite changes only
// the entries that were set or erased: comments, blank lines, unknown keys and
// sections, and lines that are not entries at all stay where they were.
// Section and key names compare without regard to letter case, and the first
// of several same-named sections or keys is the one that counts, as with
// Windows INI files.
class TIniDocument {
 public:
  using TEntry = QPair<QString, QString>;

  static TIniDocument Parse(const QString& text);
  QString ToText() const;

  bool HasSection(const QString& section) const;
  QStringList SectionNames() const;
  std::optional<QString> Value(const QString& section, const QString& key) const;
  // Every entry of the section in file order, each with its own value.
  std::vector<TEntry> Entries(const QString& section) const;

  void SetValue(const QString& section, const QString& key, const QString& value);
  void DeleteKey(const QString& section, const QString& key);
  // Removes every section of that name, so that no later duplicate surfaces.
  void EraseSection(const QString& section);

 private:
  struct TLine {
    explicit TLine(QString text = {}) : Text(std::move(text)) {}
    QString Text;
    bool IsEntry = false;
    QString Key;
    QString Value;
  };
  struct TSection {
    QString Name;
    bool HasHeader = false;
    std::vector<TLine> Lines;
  };

  static TLine MakeEntry(const QString& key, const QString& value);
  static QString EncodeValue(const QString& value);
  static QString DecodeValue(const QString& raw);
  TSection* FindSection(const QString& section);
  const TSection* FindSection(const QString& section) const;

  // The first element holds the lines before the first section header.
  std::vector<TSection> FSections;
};
