/*
 * Holds INI text as sections of lines, each line keeping its stored text, so ToText gives the
 * lines back in order, changed only where SetValue built a line or a delete removed one. Parse
 * sorts each line into an entry or a plain line and opens a section at each header. Lookups go
 * through FindSection and a first-match scan of entries, comparing names after Normalised and
 * without regard to case.
 */
#include "uIniDocument.h"

#include <algorithm>
#include <utility>

namespace {

// Qt's case-insensitive compare, so "Video" and "VIDEO" name the same section or key.
bool SameName(const QString& a, const QString& b) {
  return a.compare(b, Qt::CaseInsensitive) == 0;
}

// A line break inside a name or value would end the entry and let the rest of
// the text be read as further entries or sections of its own.
QString OneLine(const QString& text) {
  QString line = text;
  line.replace(u'\r', u' ');
  line.replace(u'\n', u' ');
  return line;
}

// Names are compared and stored as they would read back from the file.
QString Normalised(const QString& name) {
  return OneLine(name).trimmed();
}

bool IsQuote(QChar c) {
  return c == u'"' || c == u'\'';
}

}  // namespace

TIniDocument TIniDocument::Parse(const QString& text) {
  TIniDocument doc;
  // The headerless first section is put in place here, and SetValue relies on it when it takes
  // FSections.back().
  doc.FSections.push_back(TSection{});
  QStringList lines = text.split(u'\n');
  // Text ending in a newline splits into one empty string too many: "a=1\n" gives "a=1" and "",
  // and keeping the empty one would add a blank line at every ToText.
  if (!lines.isEmpty() && lines.last().isEmpty()) lines.removeLast();
  for (QString line : lines) {
    if (line.endsWith(u'\r')) line.chop(1);
    const QString trimmed = line.trimmed();
    if (trimmed.startsWith(u'[')) {
      const qsizetype close = trimmed.indexOf(u']');
      // indexOf is -1 when ']' is missing and cannot be 0, since the text starts with '['. A line
      // like "[abc" goes on as an ordinary line, and text after the first ']' is ignored.
      if (close > 0) {
        TSection section;
        section.Name = trimmed.mid(1, close - 1).trimmed();
        section.HasHeader = true;
        section.Lines.push_back(TLine(line));
        doc.FSections.push_back(std::move(section));
        continue;
      }
    }
    TLine entry(line);
    const qsizetype equals = line.indexOf(u'=');
    // An '=' at the very start, or a line starting with ';' or '#', stays a non-entry; "Port = 80"
    // becomes key "Port" with value "80".
    if (!trimmed.startsWith(u';') && !trimmed.startsWith(u'#') && equals > 0) {
      entry.Key = line.left(equals).trimmed();
      entry.Value = DecodeValue(line.mid(equals + 1));
      entry.IsEntry = !entry.Key.isEmpty();
    }
    doc.FSections.back().Lines.push_back(std::move(entry));
  }
  return doc;
}

QString TIniDocument::ToText() const {
  QString text;
  for (const TSection& section : FSections)
    for (const TLine& line : section.Lines) {
      text += line.Text;
      text += u'\n';
    }
  return text;
}

bool TIniDocument::HasSection(const QString& section) const {
  return FindSection(section) != nullptr;
}

QStringList TIniDocument::SectionNames() const {
  QStringList names;
  for (const TSection& section : FSections)
    if (section.HasHeader && std::none_of(names.begin(), names.end(), [&](const QString& n) {
          return SameName(n, section.Name);
        }))
      names.append(section.Name);
  return names;
}

std::optional<QString> TIniDocument::Value(const QString& section, const QString& key) const {
  const TSection* found = FindSection(section);
  if (!found) return std::nullopt;
  const QString name = Normalised(key);
  for (const TLine& line : found->Lines)
    if (line.IsEntry && SameName(line.Key, name)) return line.Value;
  return std::nullopt;
}

std::vector<TIniDocument::TEntry> TIniDocument::Entries(const QString& section) const {
  std::vector<TEntry> entries;
  if (const TSection* found = FindSection(section))
    for (const TLine& line : found->Lines)
      if (line.IsEntry) entries.emplace_back(line.Key, line.Value);
  return entries;
}

void TIniDocument::SetValue(const QString& section, const QString& key, const QString& value) {
  TSection* found = FindSection(section);
  if (!found) {
    // A new section goes to the end, set off from what precedes it by a blank line.
    TSection& last = FSections.back();
    // The blank line is added only when the last section ends on a non-blank line, so a file
    // already ending in a blank line gets no second one.
    if (!last.Lines.empty() && !last.Lines.back().Text.trimmed().isEmpty())
      last.Lines.emplace_back();
    TSection added;
    added.Name = Normalised(section);
    added.HasHeader = true;
    added.Lines.push_back(TLine(u'[' + added.Name + u']'));
    FSections.push_back(std::move(added));
    found = &FSections.back();
  }
  const QString name = Normalised(key);
  for (TLine& line : found->Lines)
    if (line.IsEntry && SameName(line.Key, name)) {
      // The line is rebuilt with the stored key spelling; only the first matching entry changes,
      // and later same-named entries keep their lines.
      line = MakeEntry(line.Key, value);
      return;
    }
  // After the section's last non-blank line, so trailing blank lines keep
  // separating it from the next section.
  auto pos = found->Lines.end();
  while (pos != found->Lines.begin() && std::prev(pos)->Text.trimmed().isEmpty()) --pos;
  found->Lines.insert(pos, MakeEntry(name, value));
}

void TIniDocument::DeleteKey(const QString& section, const QString& key) {
  TSection* found = FindSection(section);
  if (!found) return;
  auto& lines = found->Lines;
  const QString name = Normalised(key);
  auto it = std::find_if(lines.begin(), lines.end(), [&](const TLine& line) {
    return line.IsEntry && SameName(line.Key, name);
  });
  // Only the first matching entry goes; a later one of that name, if any, becomes the one Value
  // finds.
  if (it != lines.end()) lines.erase(it);
}

void TIniDocument::EraseSection(const QString& section) {
  const QString name = Normalised(section);
  std::erase_if(FSections,
                [&](const TSection& s) { return s.HasHeader && SameName(s.Name, name); });
}

TIniDocument::TLine TIniDocument::MakeEntry(const QString& key, const QString& value) {
  TLine line;
  line.IsEntry = true;
  line.Key = key;
  line.Value = OneLine(value);
  line.Text = key + u'=' + EncodeValue(line.Value);
  return line;
}

// Readers trim values and drop one pair of enclosing quotes, so a value that
// would lose characters that way is written inside double quotes.
QString TIniDocument::EncodeValue(const QString& value) {
  const bool padded = value != value.trimmed();
  const bool quoted = value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front();
  // For example, " x" is written inside double quotes because trimming would lose its space, and
  // 'a' because DecodeValue would strip its own quotes.
  return padded || quoted ? u'"' + value + u'"' : value;
}

QString TIniDocument::DecodeValue(const QString& raw) {
  QString value = raw.trimmed();
  if (value.size() >= 2 && IsQuote(value.front()) && value.back() == value.front())
    value = value.mid(1, value.size() - 2);
  return value;
}

TIniDocument::TSection* TIniDocument::FindSection(const QString& section) {
  // One search serves both overloads; the const_cast only removes the const that std::as_const
  // added to this non-const object.
  return const_cast<TSection*>(std::as_const(*this).FindSection(section));
}

const TIniDocument::TSection* TIniDocument::FindSection(const QString& section) const {
  const QString name = Normalised(section);
  for (const TSection& s : FSections)
    if (s.HasHeader && SameName(s.Name, name)) return &s;
  return nullptr;
}
