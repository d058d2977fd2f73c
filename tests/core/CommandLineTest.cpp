/*
 * Tests the command-line parser on one sample tool with two commands. Parse turns a word list into
 * a TParsed whose Outcome is Run, UsageError or ShowText and whose Text holds any message. Has,
 * Value, Int and Number read the values of a Run, and Report routes Text to an output or error
 * stream and returns the exit code. Every test builds its parser afresh from Sample and walks a
 * table of word lists, tracing each row by its joined words.
 */
#include <gtest/gtest.h>

#include <QStringList>
#include <cstdio>
#include <map>
#include <string>

#include "common/components/uCommandLine.h"

namespace {

using O = TCommandLine::TOutcome;
using TOption = TCommandLine::TOption;
using TArgument = TCommandLine::TArgument;

// Every kind of value, a range of each shape, an alias, a switch, a
// required option and arguments both required and optional.
TCommandLine Sample() {
  // The name and version appear in every message: faults begin "tool:" or "tool copy:", and
  // --version prints "9.9".
  TCommandLine line(QStringLiteral("tool"), QStringLiteral("9.9"));
  // copy takes one required and one optional argument, so at most two positional words are
  // accepted. Its bounds become the fault wording checked below: AtLeast(1).AtMost(10) reads "a
  // whole number from 1 to 10", and Above(0) reads "a number above 0".
  line.AddCommand(
      {"copy",
       "copy IN to OUT, or beside itself without OUT",
       {TArgument::Required("IN", "the file to copy"),
        TArgument::Optional("OUT", "where to put it")},
       {TOption::Int("--count", "N", "how many copies").AtLeast(1).AtMost(10),
        TOption::Number("--rate", "R", "bytes a second").Above(0),
        TOption::Path("-o", "LOG", "a log of what was copied").Alias("--log"),
        TOption::String("--label", "TEXT", "a note"), TOption::Switch("--quiet", "say nothing")}});
  // wait has no arguments and one required option bounded on both sides, which is worded "a number
  // above 0, up to 60".
  line.AddCommand({"wait",
                   "wait a while",
                   {},
                   {TOption::Number("--seconds", "S", "how long").Above(0).AtMost(60).Required()}});
  return line;
}

// Each row lists the exact set of keys the parse must hold; a key missing from the row must report
// Has as false.
TEST(CommandLine, UsableLinesGiveTheirValues) {
  const struct {
    QStringList Words;
    QString Command;
    std::map<QString, QString> Values;  // every key the line must have, and no other
  } cases[] = {
      {{"copy", "a"}, "copy", {{"IN", "a"}}},
      {{"copy", "a", "b", "--count", "3", "--rate", "0.5", "--log", "x.log", "--label", "two words",
        "--quiet"},
       "copy",
       {{"IN", "a"},
        {"OUT", "b"},
        {"--count", "3"},
        {"--rate", "0.5"},
        {"-o", "x.log"},
        {"--label", "two words"},
        {"--quiet", ""}}},
      // Options may come before the arguments; the last of a repeated one counts.
      {{"copy", "-o", "1.log", "--count", "10", "a", "-o", "2.log"},
       "copy",
       {{"IN", "a"}, {"--count", "10"}, {"-o", "2.log"}}},
      // After "--" everything is an argument, and "-" alone always is.
      {{"copy", "--", "--help", "-"}, "copy", {{"IN", "--help"}, {"OUT", "-"}}},
      // A value is taken as it is, even when it looks like an option.
      {{"copy", "a", "--label", "--quiet"}, "copy", {{"IN", "a"}, {"--label", "--quiet"}}},
      {{"wait", "--seconds", "60"}, "wait", {{"--seconds", "60"}}},
  };
  const TCommandLine line = Sample();
  // The keys are argument names for positional values and primary option names. An alias is stored
  // under its primary name, so "--log x.log" is read back as "-o".
  const QStringList keys = {"IN", "OUT",     "--count", "--rate",
                            "-o", "--label", "--quiet", "--seconds"};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Words.join(' ').toStdString());
    // The parser is const and reused for every row, so no parse may leave state behind for the
    // next.
    const TCommandLine::TParsed parsed = line.Parse(c.Words);
    ASSERT_EQ(parsed.Outcome, O::Run) << parsed.Text.toStdString();
    EXPECT_EQ(parsed.Command.toStdString(), c.Command.toStdString());
    EXPECT_TRUE(parsed.Text.isEmpty());
    for (const QString& key : keys) {
      const auto expected = c.Values.find(key);
      // Presence is checked both ways, so a stray key fails the row. For example, --quiet taken as
      // --label's value must not also count as the switch.
      EXPECT_EQ(parsed.Has(key), expected != c.Values.end()) << key.toStdString();
      if (expected != c.Values.end()) {
        // A switch that is present has an empty value.
        EXPECT_EQ(parsed.Value(key).toStdString(), expected->second.toStdString());
      }
    }
  }
  // Int and Number convert the stored text: "7" gives 7 and "2.5" gives 2.5, and the fallback of 1
  // is ignored.
  const TCommandLine::TParsed numbers = line.Parse({"copy", "a", "--count", "7", "--rate", "2.5"});
  EXPECT_EQ(numbers.Int("--count", 1), 7);
  EXPECT_DOUBLE_EQ(numbers.Number("--rate", 1), 2.5);
  // When the option is absent, the fallback passed in is returned as given.
  const TCommandLine::TParsed defaults = line.Parse({"copy", "a"});
  EXPECT_EQ(defaults.Int("--count", 4), 4);
  EXPECT_DOUBLE_EQ(defaults.Number("--rate", 1.5), 1.5);
}

// Each fault is a single line ending in one newline, prefixed by the program name and, once a
// command is known, by the command name too. Parsing stops at the first fault.
TEST(CommandLine, EveryFaultIsOneLineInTheSameWords) {
  const struct {
    QStringList Words;
    const char* Line;
  } cases[] = {
      {{}, "tool: no command given"},
      {{"move"}, "tool: unknown command \"move\""},
      {{"--bogus"}, "tool: unknown option \"--bogus\""},
      {{"help", "move"}, "tool: unknown command \"move\""},
      {{"copy", "a", "--bogus"}, "tool copy: unknown option \"--bogus\""},
      {{"copy", "a", "-x"}, "tool copy: unknown option \"-x\""},
      // A missing value says what the option wants.
      {{"copy", "a", "--count"}, "tool copy: --count needs a whole number from 1 to 10"},
      {{"copy", "a", "--rate"}, "tool copy: --rate needs a number above 0"},
      {{"copy", "a", "--log"}, "tool copy: --log needs a file name"},
      {{"copy", "a", "--label"}, "tool copy: --label needs a value"},
      // Bad numbers: not a number, not whole, out of range, not finite.
      {{"copy", "a", "--count", "abc"},
       "tool copy: --count needs a whole number from 1 to 10, got \"abc\""},
      {{"copy", "a", "--count", "1.5"},
       "tool copy: --count needs a whole number from 1 to 10, got \"1.5\""},
      {{"copy", "a", "--count", "0"},
       "tool copy: --count needs a whole number from 1 to 10, got \"0\""},
      {{"copy", "a", "--count", "11"},
       "tool copy: --count needs a whole number from 1 to 10, got \"11\""},
      {{"copy", "a", "--rate", "0"}, "tool copy: --rate needs a number above 0, got \"0\""},
      {{"copy", "a", "--rate", "inf"}, "tool copy: --rate needs a number above 0, got \"inf\""},
      {{"copy", "a", "--rate", "nan"}, "tool copy: --rate needs a number above 0, got \"nan\""},
      {{"wait", "--seconds", "61"},
       "tool wait: --seconds needs a number above 0, up to 60, got \"61\""},
      {{"copy", "a", "-o", ""}, "tool copy: -o needs a file name, got \"\""},
      // Arguments missing or too many, and a required option left out.
      {{"copy"}, "tool copy: IN is required"},
      {{"copy", "a", "b", "c"}, "tool copy: unexpected argument \"c\""},
      {{"wait"}, "tool wait: --seconds S is required"},
      {{"wait", "now"}, "tool wait: unexpected argument \"now\""},
      // Only the first fault is told.
      {{"copy", "--count", "x", "--bogus"},
       "tool copy: --count needs a whole number from 1 to 10, got \"x\""},
  };
  const TCommandLine line = Sample();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Words.join(' ').toStdString());
    const TCommandLine::TParsed parsed = line.Parse(c.Words);
    // Every row must fail as a usage error, never as help text or a run.
    EXPECT_EQ(parsed.Outcome, O::UsageError) << parsed.Text.toStdString();
    // Text must be the line plus exactly one '\n', with nothing after it.
    EXPECT_EQ(parsed.Text.toStdString(), std::string(c.Line) + '\n');
  }
}

// Help and version requests yield ShowText. Help given before a command shows the program help,
// while help after a command shows that command's help, even when a bad value comes first.
TEST(CommandLine, HelpForTheProgramAndForEachCommand) {
  const TCommandLine line = Sample();
  // The program help is taken once, and later checks search it for each command's usage line and
  // summary.
  const QString program = line.Usage();
  const struct {
    QStringList Words;
    const char* Starts;
  } cases[] = {
      {{"--help"}, "Usage: tool COMMAND [ARGS]\n"},
      {{"-h"}, "Usage: tool COMMAND [ARGS]\n"},
      {{"help"}, "Usage: tool COMMAND [ARGS]\n"},
      {{"--help", "copy"}, "Usage: tool COMMAND [ARGS]\n"},
      {{"help", "copy"}, "Usage: tool copy IN [OUT] [--count N] [--rate R] [-o LOG]"},
      {{"copy", "--help"}, "Usage: tool copy IN [OUT] [--count N] [--rate R] [-o LOG]"},
      {{"copy", "a", "-h"}, "Usage: tool copy IN [OUT] [--count N] [--rate R] [-o LOG]"},
      // Help wins over a fault before it, so a stuck user can always ask.
      {{"copy", "--count", "x", "--help"}, "Usage: tool copy IN [OUT]"},
      {{"wait", "--help"}, "Usage: tool wait --seconds S\n"},
      {{"--version"}, "9.9\n"},
      {{"version"}, "9.9\n"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Words.join(' ').toStdString());
    const TCommandLine::TParsed parsed = line.Parse(c.Words);
    EXPECT_EQ(parsed.Outcome, O::ShowText) << parsed.Text.toStdString();
    // Only the start of each text is compared, since the full help is long and wrapped.
    EXPECT_TRUE(parsed.Text.startsWith(QString::fromUtf8(c.Starts))) << parsed.Text.toStdString();
  }

  // The program's help names every command with its summary; a command's
  // help names every option with its help, aliases included.
  for (const char* part : {"copy IN [OUT] [--count N]", "copy IN to OUT", "wait --seconds S",
                           "wait a while", "--version"})
    EXPECT_TRUE(program.contains(part)) << part;
  // A command's help is obtained by parsing it with --help, the same path a user takes.
  const QString copyHelp = line.Parse({"copy", "--help"}).Text;
  for (const char* part :
       {"IN", "the file to copy", "--count N", "how many copies", "-o, --log LOG",
        "a log of what was copied", "--quiet", "say nothing", "-h, --help"})
    EXPECT_TRUE(copyHelp.contains(part)) << part;
  // Long lines are wrapped for an 80-column terminal.
  for (const QString& text : {program, copyHelp})
    for (const QString& row : text.split('\n')) EXPECT_LE(row.size(), 79) << row.toStdString();
}

// Report writes Text to exactly one stream and returns the exit code: 0 for help and version, and
// UsageErrorExitCode for faults.
TEST(CommandLine, ReportSendsTextsToStdoutAndErrorsToStderrWithTheirExitCodes) {
  const TCommandLine line = Sample();
  const struct {
    QStringList Words;
    int Code;
    bool OnOut;
  } cases[] = {
      {{"--help"}, 0, true},
      {{"copy", "--help"}, 0, true},
      {{"--version"}, 0, true},
      {{"copy", "--bogus"}, TCommandLine::UsageErrorExitCode, false},
      {{}, TCommandLine::UsageErrorExitCode, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Words.join(' ').toStdString());
    // Temporary files stand in for stdout and stderr; after Report, ftell tells whether anything
    // was written to each one.
    std::FILE* out = std::tmpfile();
    std::FILE* err = std::tmpfile();
    const TCommandLine::TParsed parsed = line.Parse(c.Words);
    EXPECT_EQ(parsed.Report(out, err), c.Code);
    // Exactly one stream must receive text: help and version go to out, and faults go to err.
    EXPECT_EQ(std::ftell(out) > 0, c.OnOut);
    EXPECT_EQ(std::ftell(err) > 0, !c.OnOut);
    std::fclose(out);
    std::fclose(err);
  }
  // The usage error exit code is pinned at 2.
  EXPECT_EQ(TCommandLine::UsageErrorExitCode, 2);
}

}  // namespace
