#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>
#include <limits>
#include <map>
#include <utility>
#include <vector>

// The one parser of cadmyra-cli's command lines. Every command declares its
// arguments and options in a table; the parser checks a line against it and
// answers with the values, with a help text, or with one error line worded
// the same for every command, so a mistyped option of `record` reads like a
// mistyped option of `render`:
//
//   cadmyra-cli record: --seconds needs a number above 0, up to 86400, got "abc"
//
// A command's table, for instance:
//
//   {"render", "write one composed frame of a page as PNG",
//    {TArgument::Required("FILE.cyp", "the project")},
//    {TOption::Int("--page", "N", "the page, counted from 1 (default 1)").AtLeast(1),
//     TOption::Path("-o", "FRAME.png", "the picture to write").Required()}}
class TCommandLine {
 public:
  // Exit code of a line the parser refuses.
  static constexpr int UsageErrorExitCode = 2;

  enum class TValueKind {
    None,    // a switch
    Int,     // a whole number
    Number,  // any finite number
    String,
    Path,  // a file name; never empty
  };

  struct TOption {
    QString Name;  // "--page": the spelling shown first, and the key of its value
    TValueKind Kind = TValueKind::None;
    QString ValueName;  // "N", "OUT.wmv": how usage names the value
    QString Help;
    QStringList Aliases;  // other spellings ("--output" for "-o")
    bool IsRequired = false;
    // The range of Int and Number values; with AboveMin, Min itself is out.
    double Min = -std::numeric_limits<double>::infinity();
    double Max = std::numeric_limits<double>::infinity();
    bool AboveMin = false;

    static TOption Switch(QString Name, QString Help);
    static TOption Int(QString Name, QString ValueName, QString Help);
    static TOption Number(QString Name, QString ValueName, QString Help);
    static TOption String(QString Name, QString ValueName, QString Help);
    static TOption Path(QString Name, QString ValueName, QString Help);
    // Copies with one more property, so that each row of a table is one
    // expression.
    TOption Alias(const QString& Spelling) const;
    TOption Required() const;
    TOption AtLeast(double Value) const;
    TOption Above(double Value) const;
    TOption AtMost(double Value) const;
  };

  struct TArgument {
    QString Name;  // "FILE.cyp": shown in usage and errors, and the key of its value
    QString Help;
    bool IsOptional = false;

    static TArgument Required(QString Name, QString Help) {
      return {std::move(Name), std::move(Help), false};
    }
    static TArgument Optional(QString Name, QString Help) {
      return {std::move(Name), std::move(Help), true};
    }
  };

  struct TCommand {
    QString Name;
    QString Summary;  // one line for the program's help
    std::vector<TArgument> Arguments;
    std::vector<TOption> Options;
  };

  enum class TOutcome {
    Run,         // a command with usable values
    ShowText,    // help or version: Text goes to stdout, exit 0
    UsageError,  // Text is the error line for stderr, exit UsageErrorExitCode
  };

  class TParsed {
   public:
    TOutcome Outcome = TOutcome::UsageError;
    QString Command;  // the command named on the line, when there is one
    QString Text;     // help, version or the error line, ending in a newline

    // Whether an option (by its Name) or an argument was given.
    bool Has(const QString& Name) const { return FValues.count(Name) != 0; }
    QString Value(const QString& Name) const;
    int Int(const QString& Name, int Default) const;
    double Number(const QString& Name, double Default) const;
    // Writes Text to Out or Err as the outcome says and returns the exit
    // code: 0 for a text, UsageErrorExitCode for an error; for Run it writes
    // nothing and returns 0.
    int Report(std::FILE* Out, std::FILE* Err) const;

   private:
    friend class TCommandLine;
    std::map<QString, QString> FValues;
  };

  // Program names the program in usage and errors ("cadmyra-cli"); Version
  // is printed for --version.
  TCommandLine(QString Program, QString Version);

  void AddCommand(TCommand Command);
  // Checks the words after the program's name.
  TParsed Parse(const QStringList& Arguments) const;
  // The program's help, and a command's.
  QString Usage() const;
  QString Usage(const TCommand& Command) const;

 private:
  const TCommand* Find(const QString& Name) const;
  TParsed ParseCommand(const TCommand& Command, const QStringList& Arguments) const;
  TParsed Error(const QString& Command, const QString& Why) const;
  QString Synopsis(const TCommand& Command, int Indent) const;

  QString FProgram;
  QString FVersion;
  std::vector<TCommand> FCommands;
};
