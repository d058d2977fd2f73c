/*
 * Keeps each message, echoing it to standard error when printing is on.
 */
#include "business/project/uConsoleProjectDialogs.h"

#include <cstdio>

void TConsoleProjectDialogs::ShowMessage(const QString& Text) {
  Messages << Text;
  if (FPrint) std::fprintf(stderr, "%s\n", Text.toUtf8().constData());
}
