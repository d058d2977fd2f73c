#include <gmock/gmock.h>

#include <QTemporaryDir>

#include "layoutbinding/uCadmyraApplication.h"

// As the shared test main, but with the program's application object.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleMock(&argc, argv);
  QTemporaryDir home;
  qputenv("CADMYRA_HOME", home.path().toUtf8());
  TCadmyraApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
