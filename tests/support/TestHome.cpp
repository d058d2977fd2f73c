/*
 * Saves whether CADMYRA_HOME was set and its value, points it at the temporary folder, and
 * restores both on destruction.
 */
#include "TestHome.h"

TTestHome::TTestHome() {
  FHadPrevious = qEnvironmentVariableIsSet("CADMYRA_HOME");
  FPrevious = qgetenv("CADMYRA_HOME");
  qputenv("CADMYRA_HOME", FDir.path().toUtf8());
}

TTestHome::~TTestHome() {
  if (FHadPrevious)
    qputenv("CADMYRA_HOME", FPrevious);
  else
    qunsetenv("CADMYRA_HOME");
}
