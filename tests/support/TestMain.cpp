#include <gmock/gmock.h>

#include <QApplication>
#include <QTemporaryDir>

// One QApplication for the whole test process, on the offscreen platform,
// with CADMYRA_HOME pointing at a throw-away folder so that no test ever
// reads or writes the real user's settings.
int main(int argc, char** argv) {
  if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  ::testing::InitGoogleMock(&argc, argv);
  QTemporaryDir home;
  qputenv("CADMYRA_HOME", home.path().toUtf8());
  QApplication app(argc, argv);
  return RUN_ALL_TESTS();
}
