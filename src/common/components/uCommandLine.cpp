/*
 * Checks a program's command line against per-command tables and answers with the values, a help
 * text or one error line. Parse handles the words that only count in first place (help, version)
 * and hands the rest to ParseCommand. ParseCommand walks the words once: it matches options by
 * name or alias, tests their values with Check, fills positional arguments in table order and
 * keeps only the first fault, which Error turns into the error line. Usage and Synopsis build help
 * through Wrap and Row, keeping lines within 79 columns with each help column starting at column
 * 24. TOption's builders each return a changed copy, so one table row is one chained expression.
 */
#include "common/components/uCommandLine.h"

#include <cmath>

namespace {

// kWidth bounds every line of help text; kHelpColumn is the column where a row's help starts.
constexpr int kWidth = 79;
constexpr int kHelpColumn = 24;

const QString kHelpLong = QStringLiteral("--help");
const QString kHelpShort = QStringLiteral("-h");

bool IsHelp(const QString& Word) {
  return Word == kHelpLong || Word == kHelpShort;
}

bool IsNumeric(TCommandLine::TValueKind Kind) {
  return Kind == TCommandLine::TValueKind::Int || Kind == TCommandLine::TValueKind::Number;
}

// Lays Words out in lines of at most Width columns: the first line goes on
// after Lead, the others start after Indent spaces.
QString Wrap(const QStringList& Words, const QString& Lead, int Indent) {
  QString text = Lead;
  // Only the Lead's last line counts toward the width (lineStart is 0 when the Lead has no
  // newline), so Row's two-line lead is measured from its padding.
  qsizetype lineStart = text.lastIndexOf(QLatin1Char('\n')) + 1;
  bool lineEmpty = true;
  for (const QString& word : Words) {
    if (!lineEmpty && text.size() - lineStart + 1 + word.size() > kWidth) {
      text += QLatin1Char('\n');
      lineStart = text.size();
      text += QString(Indent, QLatin1Char(' '));
      lineEmpty = true;
    }
    if (!lineEmpty) text += QLatin1Char(' ');
    text += word;
    lineEmpty = false;
  }
  return text + QLatin1Char('\n');
}

// One row of a help table: the left column, then its help, wrapped.
QString Row(const QString& Left, const QString& Help) {
  const QString left = QStringLiteral("  ") + Left;
  // The left column needs two spaces of gap before the help. Example: "  --page N" is 10
  // characters and is padded to 24. A left column of 23 or more characters stands alone, and the
  // help starts on the next line at column 24.
  const QString lead = left.size() + 2 > kHelpColumn
                           ? left + QLatin1Char('\n') + QString(kHelpColumn, QLatin1Char(' '))
                           : left.leftJustified(kHelpColumn);
  return Wrap(Help.split(QLatin1Char(' '), Qt::SkipEmptyParts), lead, kHelpColumn);
}

QString Spelled(double Value) {
  // Up to 15 significant digits, so 86400 prints as "86400" and 0.5 as "0.5", with no trailing
  // zeros.
  return QString::number(Value, 'g', 15);
}

// What an option's value must be: "a whole number from 1".
QString Expected(const TCommandLine::TOption& Option) {
  using K = TCommandLine::TValueKind;
  switch (Option.Kind) {
    case K::String:
      return QStringLiteral("a value");
    case K::Path:
      return QStringLiteral("a file name");
    case K::None:
      return {};
    case K::Int:
    case K::Number:
      break;
  }
  // Example: Number with Above(0).AtMost(86400) gives "a number above 0, up to 86400"; Int with
  // AtLeast(1).AtMost(10) gives "a whole number from 1 to 10"; AtMost(10) alone gives "a number up
  // to 10".
  QString text =
      Option.Kind == K::Int ? QStringLiteral("a whole number") : QStringLiteral("a number");
  const bool hasMin = std::isfinite(Option.Min);
  if (hasMin)
    text += (Option.AboveMin ? QStringLiteral(" above ") : QStringLiteral(" from ")) +
            Spelled(Option.Min);
  if (std::isfinite(Option.Max))
    text += (!hasMin           ? QStringLiteral(" up to ")
             : Option.AboveMin ? QStringLiteral(", up to ")
                               : QStringLiteral(" to ")) +
            Spelled(Option.Max);
  return text;
}

// Empty when Value suits the option; otherwise the reason, naming the
// option as the user spelled it.
QString Check(const TCommandLine::TOption& Option, const QString& Spelling, const QString& Value) {
  using K = TCommandLine::TValueKind;
  bool ok = true;
  double number = 0;
  switch (Option.Kind) {
    case K::Int:
      // toInt fails on a fraction, on other text and on values outside int's range, so those never
      // reach the range test.
      number = Value.toInt(&ok);
      break;
    case K::Number:
      number = Value.toDouble(&ok);
      // Infinite and NaN results are refused here, so an Int or Number that passes is always a
      // finite number.
      ok = ok && std::isfinite(number);
      break;
    case K::Path:
      ok = !Value.isEmpty();
      break;
    case K::String:
    case K::None:
      break;
  }
  // The default Min and Max are infinite, so an option with no bounds takes any parsed number.
  // AboveMin makes Min exclusive: Above(0) refuses "0", and AtLeast(0) accepts it.
  if (ok && IsNumeric(Option.Kind))
    ok = (Option.AboveMin ? number > Option.Min : number >= Option.Min) && number <= Option.Max;
  if (ok) return {};
  // Spelling is the word the user typed, an alias included, giving for example: -o needs a file
  // name, got "".
  return QStringLiteral("%1 needs %2, got \"%3\"").arg(Spelling, Expected(Option), Value);
}

TCommandLine::TOption MakeOption(QString Name, TCommandLine::TValueKind Kind, QString ValueName,
                                 QString Help) {
  TCommandLine::TOption option;
  option.Name = std::move(Name);
  option.Kind = Kind;
  option.ValueName = std::move(ValueName);
  option.Help = std::move(Help);
  return option;
}

QString OptionUsage(const TCommandLine::TOption& Option) {
  return Option.Kind == TCommandLine::TValueKind::None
             ? Option.Name
             : Option.Name + QLatin1Char(' ') + Option.ValueName;
}

}  // namespace

TCommandLine::TOption TCommandLine::TOption::Switch(QString Name, QString Help) {
  return MakeOption(std::move(Name), TValueKind::None, {}, std::move(Help));
}

TCommandLine::TOption TCommandLine::TOption::Int(QString Name, QString ValueName, QString Help) {
  return MakeOption(std::move(Name), TValueKind::Int, std::move(ValueName), std::move(Help));
}

TCommandLine::TOption TCommandLine::TOption::Number(QString Name, QString ValueName, QString Help) {
  return MakeOption(std::move(Name), TValueKind::Number, std::move(ValueName), std::move(Help));
}

TCommandLine::TOption TCommandLine::TOption::String(QString Name, QString ValueName, QString Help) {
  return MakeOption(std::move(Name), TValueKind::String, std::move(ValueName), std::move(Help));
}

TCommandLine::TOption TCommandLine::TOption::Path(QString Name, QString ValueName, QString Help) {
  return MakeOption(std::move(Name), TValueKind::Path, std::move(ValueName), std::move(Help));
}

TCommandLine::TOption TCommandLine::TOption::Alias(const QString& Spelling) const {
  TOption option = *this;
  option.Aliases << Spelling;
  return option;
}

TCommandLine::TOption TCommandLine::TOption::Required() const {
  TOption option = *this;
  option.IsRequired = true;
  return option;
}

TCommandLine::TOption TCommandLine::TOption::AtLeast(double Value) const {
  TOption option = *this;
  option.Min = Value;
  option.AboveMin = false;
  return option;
}

TCommandLine::TOption TCommandLine::TOption::Above(double Value) const {
  TOption option = *this;
  option.Min = Value;
  option.AboveMin = true;
  return option;
}

TCommandLine::TOption TCommandLine::TOption::AtMost(double Value) const {
  TOption option = *this;
  option.Max = Value;
  return option;
}

// A switch that was given has an empty value; Has, not the emptiness of the value, tells whether
// it was given.
QString TCommandLine::TParsed::Value(const QString& Name) const {
  const auto found = FValues.find(Name);
  return found == FValues.end() ? QString() : found->second;
}

// Text that is not a number gives 0. Parse has already checked Int and Number options, so 0 only
// comes from an unchecked value.
int TCommandLine::TParsed::Int(const QString& Name, int Default) const {
  return Has(Name) ? Value(Name).toInt() : Default;
}

double TCommandLine::TParsed::Number(const QString& Name, double Default) const {
  return Has(Name) ? Value(Name).toDouble() : Default;
}

// Each text is flushed right away, so it is out before the caller exits with the returned code.
int TCommandLine::TParsed::Report(std::FILE* Out, std::FILE* Err) const {
  switch (Outcome) {
    case TOutcome::ShowText:
      std::fputs(Text.toUtf8().constData(), Out);
      std::fflush(Out);
      return 0;
    case TOutcome::UsageError:
      std::fputs(Text.toUtf8().constData(), Err);
      std::fflush(Err);
      return UsageErrorExitCode;
    case TOutcome::Run:
      break;
  }
  return 0;
}

TCommandLine::TCommandLine(QString Program, QString Version)
    : FProgram(std::move(Program)), FVersion(std::move(Version)) {}

void TCommandLine::AddCommand(TCommand Command) {
  FCommands.push_back(std::move(Command));
}

const TCommandLine::TCommand* TCommandLine::Find(const QString& Name) const {
  for (const TCommand& command : FCommands)
    if (command.Name == Name) return &command;
  return nullptr;
}

TCommandLine::TParsed TCommandLine::Error(const QString& Command, const QString& Why) const {
  TParsed parsed;
  parsed.Outcome = TOutcome::UsageError;
  parsed.Command = Command;
  const QString who = Command.isEmpty() ? FProgram : FProgram + QLatin1Char(' ') + Command;
  parsed.Text = who + QStringLiteral(": ") + Why + QLatin1Char('\n');
  return parsed;
}

// Order matters. Help and version words count only in first place. Any other first word starting
// with a dash is an unknown option, and an empty line is an error, not help.
TCommandLine::TParsed TCommandLine::Parse(const QStringList& Arguments) const {
  auto text = [](const QString& Text) {
    TParsed parsed;
    parsed.Outcome = TOutcome::ShowText;
    parsed.Text = Text;
    return parsed;
  };
  if (Arguments.isEmpty()) return Error({}, QStringLiteral("no command given"));
  const QString& first = Arguments.first();
  if (IsHelp(first)) return text(Usage());
  if (first == QLatin1String("help")) {
    // "help" alone shows the program's help; "help NAME" shows that command's help, and any later
    // words are ignored.
    if (Arguments.size() < 2) return text(Usage());
    const TCommand* command = Find(Arguments.at(1));
    if (!command) return Error({}, QStringLiteral("unknown command \"%1\"").arg(Arguments.at(1)));
    return text(Usage(*command));
  }
  if (first == QLatin1String("--version") || first == QLatin1String("version"))
    return text(FVersion + QLatin1Char('\n'));
  if (first.startsWith(QLatin1Char('-')))
    return Error({}, QStringLiteral("unknown option \"%1\"").arg(first));
  const TCommand* command = Find(first);
  if (!command) return Error({}, QStringLiteral("unknown command \"%1\"").arg(first));
  return ParseCommand(*command, Arguments.mid(1));
}

TCommandLine::TParsed TCommandLine::ParseCommand(const TCommand& Command,
                                                 const QStringList& Arguments) const {
  TParsed parsed;
  parsed.Command = Command.Name;
  // The first fault is the one reported; a later --help still wins, so a
  // user who is stuck can always ask.
  QString fault;
  auto fail = [&fault](const QString& Why) {
    if (fault.isEmpty()) fault = Why;
  };
  std::size_t positional = 0;
  bool optionsEnded = false;
  for (qsizetype i = 0; i < Arguments.size(); ++i) {
    const QString& word = Arguments.at(i);
    // A lone "-" is never an option, so it can be a positional value. After "--", every word is
    // positional, "--help" included.
    const bool isOption = !optionsEnded && word.size() > 1 && word.startsWith(QLatin1Char('-'));
    // Help is tested before the fault check, so a --help after a bad word still shows the
    // command's help.
    if (isOption && IsHelp(word)) {
      parsed.Outcome = TOutcome::ShowText;
      parsed.Text = Usage(Command);
      return parsed;
    }
    // Once a fault is recorded, the remaining words are only scanned for help.
    if (!fault.isEmpty()) continue;
    if (isOption && word == QLatin1String("--")) {
      optionsEnded = true;
      continue;
    }
    if (isOption) {
      const TOption* option = nullptr;
      // The search does not stop at a match, so when two options share a spelling, the later one
      // wins.
      for (const TOption& o : Command.Options)
        if (o.Name == word || o.Aliases.contains(word)) option = &o;
      if (!option) {
        fail(QStringLiteral("unknown option \"%1\"").arg(word));
        continue;
      }
      if (option->Kind == TValueKind::None) {
        // Repeating an option overwrites its earlier value in the map, so the last one given
        // counts.
        parsed.FValues[option->Name] = QString();
        continue;
      }
      // A value-taking option as the last word reports what it needed, for example "--page needs a
      // whole number from 1".
      if (i + 1 >= Arguments.size()) {
        fail(QStringLiteral("%1 needs %2").arg(word, Expected(*option)));
        continue;
      }
      // The next word is taken as the value even when it starts with a dash, so "--offset -5"
      // takes "-5".
      const QString& value = Arguments.at(++i);
      if (const QString why = Check(*option, word, value); !why.isEmpty())
        fail(why);
      else
        parsed.FValues[option->Name] = value;
      continue;
    }
    if (positional >= Command.Arguments.size()) {
      fail(QStringLiteral("unexpected argument \"%1\"").arg(word));
      continue;
    }
    parsed.FValues[Command.Arguments[positional++].Name] = word;
  }
  // Missing arguments are reported only when the words themselves were fine. Arguments are checked
  // before options, and only the first missing one is reported.
  if (fault.isEmpty()) {
    for (const TArgument& argument : Command.Arguments)
      if (!argument.IsOptional && !parsed.Has(argument.Name))
        fail(QStringLiteral("%1 is required").arg(argument.Name));
    for (const TOption& option : Command.Options)
      if (option.IsRequired && !parsed.Has(option.Name))
        fail(QStringLiteral("%1 is required").arg(OptionUsage(option)));
  }
  if (!fault.isEmpty()) return Error(Command.Name, fault);
  parsed.Outcome = TOutcome::Run;
  return parsed;
}

QString TCommandLine::Synopsis(const TCommand& Command, int Indent) const {
  QStringList words{Command.Name};
  for (const TArgument& argument : Command.Arguments)
    words << (argument.IsOptional ? QLatin1Char('[') + argument.Name + QLatin1Char(']')
                                  : argument.Name);
  for (const TOption& option : Command.Options)
    words << (option.IsRequired ? OptionUsage(option)
                                : QLatin1Char('[') + OptionUsage(option) + QLatin1Char(']'));
  // Continuation lines start under the first word after the command name. Example: indent 2 and
  // "render" give 2 + 6 + 1 = 9.
  return Wrap(words, QString(Indent, QLatin1Char(' ')), Indent + Command.Name.size() + 1);
}

QString TCommandLine::Usage() const {
  // Both %1 are replaced by the program's name.
  QString text = QStringLiteral("Usage: %1 COMMAND [ARGS]\n       %1 COMMAND --help\n\nCommands:\n")
                     .arg(FProgram);
  for (const TCommand& command : FCommands) {
    text += Synopsis(command, 2);
    text += Wrap(command.Summary.split(QLatin1Char(' '), Qt::SkipEmptyParts),
                 QStringLiteral("      "), 6);
  }
  text += QStringLiteral("\nOptions:\n");
  text += Row(QStringLiteral("-h, --help"),
              QStringLiteral("show this text; COMMAND --help shows a command's options"));
  text += Row(QStringLiteral("--version"), QStringLiteral("print the software version"));
  return text;
}

QString TCommandLine::Usage(const TCommand& Command) const {
  const QString lead = QStringLiteral("Usage: ") + FProgram + QLatin1Char(' ');
  // The synopsis is built indented by the lead's length; the replace then writes "Usage: program "
  // over those leading spaces, so continuation lines line up under the arguments.
  QString synopsis = Synopsis(Command, static_cast<int>(lead.size()));
  synopsis.replace(0, lead.size(), lead);
  QString text = synopsis + QLatin1Char('\n') +
                 Wrap(Command.Summary.split(QLatin1Char(' '), Qt::SkipEmptyParts), {}, 0);
  if (!Command.Arguments.empty()) {
    text += QStringLiteral("\nArguments:\n");
    for (const TArgument& argument : Command.Arguments) text += Row(argument.Name, argument.Help);
  }
  text += QStringLiteral("\nOptions:\n");
  for (const TOption& option : Command.Options) {
    QStringList spellings{option.Name};
    spellings << option.Aliases;
    QString left = spellings.join(QStringLiteral(", "));
    // Switches show only their spellings; other options add the value name, for example "-o,
    // --output FRAME.png".
    if (option.Kind != TValueKind::None) left += QLatin1Char(' ') + option.ValueName;
    text += Row(left, option.Help);
  }
  text += Row(QStringLiteral("-h, --help"), QStringLiteral("show this text"));
  return text;
}
