#pragma once

#include <QString>
#include <QStringList>
#include <cstdio>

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

  // False with Error set when the arguments (after "render") are not usable.
  static bool ParseArguments(const QStringList& Args, TOptions& Options, QString& Error);
  // 0 on success; otherwise 1 and one line on Err.
  static int Render(const TOptions& Options, std::FILE* Out, std::FILE* Err);
};
