#pragma once

#include <QString>
#include <cstdio>

#include "common/components/uCommandLine.h"

// cadmyra-cli record: a show of one page without a window, recorded (and
// published) by the same pipeline the program uses, then stopped cleanly.
class TShowCli {
 public:
  struct TRecordOptions {
    QString ProjectFile;  // empty: a blank programme
    int Page = 1;         // 1-based
    double Seconds = 0;
    QString Output;  // empty: the settings' default video file
    int PublishPort = 0;
    QString PushUrl;  // empty: no push to a streaming server
    int MaxUsers = 0;  // 0: the settings' limit
    bool NoAudio = false;
    bool Stretch = false;
    // With an account: logged in to the service, the recording carries the
    // account's advertising strip and, as the account decides, the mark.
    QString Service;  // empty: the settings' address
    QString User;
    QString PasswordFile;  // empty: the password on standard input
  };

  // The record command's arguments and options, for the program's command
  // line.
  static TCommandLine::TCommand RecordCommand();
  // The options of a line the command line has accepted for RecordCommand().
  static TRecordOptions RecordOptionsOf(const TCommandLine::TParsed& Line);
  // Exit code 0 when the recording was made; a progress line on Out while
  // it runs, then the file and its frame counts.
  static int Record(const TRecordOptions& Options, std::FILE* Out, std::FILE* Err);
};
