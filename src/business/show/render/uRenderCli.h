#pragma once

#include <QString>
#include <cstdio>

#include "common/components/uCommandLine.h"

// cadmyra-cli render FILE.cyp [--page N] -o FRAME.png: loads the project
// without a window, builds the page's media offscreen and writes one frame
// composed as a show would compose it, at the frame-surface size.
class TRenderCli {
 public:
  struct TOptions {
    QString ProjectFile;
    int Page = 1;  // counted from 1
    QString Output;
  };

  // The command's arguments and options, for the program's command line.
  static TCommandLine::TCommand Command();
  // The options of a line the command line has accepted for Command().
  static TOptions OptionsOf(const TCommandLine::TParsed& Line);
  // 0 on success; otherwise 1 and one line on Err.
  static int Render(const TOptions& Options, std::FILE* Out, std::FILE* Err);
};
