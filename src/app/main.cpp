#include <QMessageBox>
#include <QScreen>
#include <exception>
#include <memory>

#include "business/startup/uSystemRun.h"
#include "common/components/drawing/uFontSubstitutes.h"
#include "common/params/uSystemParameter.h"
#include "common/uSystem.h"
#include "forms/uMainFormLinks.h"
#include "forms/uMainfrm.h"
#include "forms/uWelcomefrm.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"
#include "layoutbinding/uLayoutLibraryUnavailable.h"
#include "platform/process/uTerminationSignals.h"
#include "views/startup/uQtTranslations.h"
#include "views/startup/uWindowSystemBuild.h"

int main(int argc, char** argv) {
  // A logout, a shutdown or Ctrl+C closes the window the safe way (the
  // recording finished first) instead of killing it.
  TTerminationSignals::Install();
  TQtTranslations::PrepareLocale();
  TCadmyraApplication app(argc, argv);
  QApplication::setApplicationName(QStringLiteral("cadmyra"));
  QApplication::setApplicationDisplayName(QStringLiteral("Cadmyra"));
  TQtTranslations::Install(app);
  InstallChineseFontSubstitutes();
  QApplication::setFont(QFont(QStringLiteral("Noto Sans CJK SC"), 9));

  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<TSystem> system;
  std::unique_ptr<TMainFormLinks> links;
  int exitCode = 0;
  try {
    IfLoadMyVideoProjecct = false;
    if (TSystemRun::ShowsWelcome(app.arguments().mid(1),
                                 TSystemParameter::GetIfShowWelcomeForm())) {
      TWelcomeForm welcome;
      welcome.exec();
    }

    mainForm = std::make_unique<TMainForm>();
    MainForm = mainForm.get();
    // The layout library's hook first, then the program's own.
    app.AddApplicationEvents(TApplicationEvents::Of(mainForm->ApplicationEvents1));
    app.AddApplicationEvents(TApplicationEvents::Of(mainForm->apeIDEMessage));

    system = std::make_unique<TSystem>();
    Sys = system.get();
    TWindowSystemBuild::Build(*Sys, *mainForm, app.arguments().mid(1),
                              [&] { links = std::make_unique<TMainFormLinks>(*mainForm); });

    // Without a window manager "maximised" means nothing; fill the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      mainForm->setGeometry(screen->availableGeometry());
    mainForm->showMaximized();
    exitCode = app.exec();
  } catch (const ELayoutLibraryUnavailable&) {
    // Already reported to the user.
    exitCode = 1;
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Cadmyra"), QString::fromUtf8(e.what()));
    exitCode = 1;
  }
  // The window goes after the object tree: the tree's parts still reach the
  // window's controls while they shut down.
  links.reset();
  system.reset();
  mainForm.reset();
  // Ended by a signal: said in the exit code, as the signal itself would.
  if (const int signal = TTerminationSignals::Received(); signal && exitCode == 0)
    return 128 + signal;
  return exitCode;
}
