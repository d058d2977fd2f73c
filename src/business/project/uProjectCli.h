#pragma once

#include <QString>
#include <cstdio>

#include "common/components/uCommandLine.h"

// The project commands of cadmyra-cli, without a window and without the
// program's object tree: each builds a programme of its own, loads the file
// and answers on the given streams. Exit codes: 0 success, 1 the file could
// not be used (one line on Err says why).
class TProjectCli {
 public:
  // The programme as JSON on Out.
  static int Info(const QString& FileName, std::FILE* Out, std::FILE* Err);
  // Loads In and writes it to OutFile.
  static int Save(const QString& In, const QString& OutFile, std::FILE* Err);

  // The two commands for the program's command line, and each run on a line
  // the command line has accepted for it.
  static TCommandLine::TCommand InfoCommand();
  static TCommandLine::TCommand SaveCommand();
  static int Info(const TCommandLine::TParsed& Line, std::FILE* Out, std::FILE* Err);
  static int Save(const TCommandLine::TParsed& Line, std::FILE* Err);
};
