#include <QDesktopServices>
#include <QMessageBox>
#include <QScreen>
#include <QUrl>
#include <exception>
#include <memory>
#include <thread>

#include "business/startup/uSystemRun.h"
#include "business/uOperation.h"
#include "business/webservice/uPlayingStateReporter.h"
#include "business/webservice/uRepeatLoginWatch.h"
#include "business/webservice/uWebService.h"
#include "common/components/uCloseSystem.h"
#include "common/components/drawing/uFontSubstitutes.h"
#include "common/params/uIPubConList.h"
#include "common/params/uPublicParameter.h"
#include "common/params/uSystemParameter.h"
#include "common/uPublic.h"
#include "common/uSystem.h"
#include "forms/uMainFormLinks.h"
#include "forms/uLoginfrm.h"
#include "forms/uMainfrm.h"
#include "forms/uSystemSettingfrm.h"
#include "forms/uTVPlaySettingfrm.h"
#include "forms/uUploadCommands.h"
#include "forms/uUserAccountfrm.h"
#include "forms/uWelcomefrm.h"
#include "layoutbinding/uApplicationEvents.h"
#include "layoutbinding/uCadmyraApplication.h"
#include "layoutbinding/uLayoutLibraryUnavailable.h"
#include "platform/process/uTerminationSignals.h"
#include "views/startup/uAdvertisingStartup.h"
#include "views/startup/uQtTranslations.h"
#include "views/startup/uWindowSystemBuild.h"

// Entry point of the desktop program. After the signal hooks, locale, application and fonts are
// set up, a login dialog decides whether anything else runs. A successful login leads to the
// account's messages, an optional welcome dialog, the main window and the system object tree. Then
// come the watchers, menu handlers and a background thread for the first network calls, all wired
// to one web service object before the event loop runs. The owners are declared outside the try,
// so the code after it can cancel calls, join the thread and destroy the parts in a fixed order.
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

  std::unique_ptr<TWebService> webService;
  std::unique_ptr<TMainForm> mainForm;
  std::unique_ptr<TSystem> system;
  std::unique_ptr<TMainFormLinks> links;
  // The first calls after the login, off the window's thread.
  std::thread networkStart;
  std::unique_ptr<TRepeatLoginWatch> repeatLogin;
  std::unique_ptr<TUploadCommands> uploadCommands;
  std::unique_ptr<TPlayingStateReporter> playingState;
  int exitCode = 0;
  try {
    webService = std::make_unique<TWebService>(TSystemParameter().WebAddress);
    {
      TLoginForm login(*webService);
      login.exec();
      // A cancelled login ends with status 0 before any window or thread exists.
      if (!login.LoginSucceed) return 0;
    }
    // The account's advertising comes meanwhile, off this thread; nothing
    // waits for it, and without it the strip stays empty.
    webService->ADManagement().StartFetch();
    const TMessageInfo messages = webService->TVService().MessageInfo();
    if (!messages.FormMessage.trimmed().isEmpty()) {
      QStringList lines;
      // Each piece between semicolons becomes an indented line: "a;b" shows as two lines, each led
      // by four spaces.
      for (const QString& piece : messages.FormMessage.split(QLatin1Char(';')))
        lines << QStringLiteral("    ") + piece;
      QMessageBox::information(nullptr, QStringLiteral("提示"), lines.join(QLatin1Char('\n')));
    }

    IfLoadMyVideoProjecct = false;
    if (TSystemRun::ShowsWelcome(app.arguments().mid(1),
                                 TSystemParameter::GetIfShowWelcomeForm())) {
      TWelcomeForm welcome;
      welcome.exec();
    }

    mainForm = std::make_unique<TMainForm>();
    // MainForm is a plain pointer to the window that mainForm owns.
    MainForm = mainForm.get();
    // The layout library's hook first, then the program's own.
    app.AddApplicationEvents(TApplicationEvents::Of(mainForm->ApplicationEvents1));
    app.AddApplicationEvents(TApplicationEvents::Of(mainForm->apeIDEMessage));

    system = std::make_unique<TSystem>();
    Sys = system.get();
    TWindowSystemBuild::Build(*Sys, *mainForm, app.arguments().mid(1),
                              [&] { links = std::make_unique<TMainFormLinks>(*mainForm); });
    Sys->FOperationObject->WebService = webService.get();
    TAdvertisingStartup::Attach(*webService, *Sys);
    // Every 15 minutes, and before each recording: the window closes the
    // safe way (a recording finished first) once the account is in use
    // elsewhere.
    repeatLogin = std::make_unique<TRepeatLoginWatch>(
        webService->VWebservice(), std::chrono::minutes(15), [] {
          // The close is posted to the application object with a queued call, so it runs from the
          // event loop and not inside the watch's callback, whichever thread that is on.
          QMetaObject::invokeMethod(
              qApp, [] { TCloseSystem().CloseSystem_RepeatLogin(); }, Qt::QueuedConnection);
        });
    Sys->FOperationObject->RepeatLoginWatch = repeatLogin.get();
    TWebService* web = webService.get();
    TMainForm* window = mainForm.get();
    // The handler captures plain pointers to the web service and the window, which stay alive
    // until the teardown after the event loop.
    mainForm->SetCommandHandler(QStringLiteral("mnuAccount"), [web, window] {
      TUserAccountForm account(*web, TSystemParameter().WebAddress, window);
      account.exec();
    });
    TSystemParameter* settings = Sys->FPublicObject->FPubParameter->SystemParameter.get();
    uploadCommands = std::make_unique<TUploadCommands>(*web, *settings, *window);
    playingState = std::make_unique<TPlayingStateReporter>(web->VWebservice());
    Sys->FOperationObject->PlayingStateReporter = playingState.get();
    // One helper opens the settings dialog at a given page: the Options menu uses page 0, and the
    // recording mode's detail button uses page 1.
    const auto showOptions = [web, settings, window](int Page) {
      TSystemSettingForm options(*web, *settings, window);
      options.SetPage(Page);
      options.exec();
    };
    mainForm->SetCommandHandler(QStringLiteral("mnuOptions"), [showOptions] { showOptions(0); });
    mainForm->SetCommandHandler(QStringLiteral("mnuBrowseChannel"), [web, settings] {
      QDesktopServices::openUrl(QUrl(web->VWebservice().GetChannelAddress(settings->WebAddress)));
    });
    mainForm->SetRecordingModeAsker([web, settings, window, showOptions] {
      IShowCommands::TRecordingRequest request;
      TTVPlaySettingForm mode(*web, *settings, window);
      mode.SetDetailHandler([showOptions] { showOptions(1); });
      // Confirmed is true only when the mode dialog is accepted; the repeat-login check below runs
      // whichever way it closed.
      request.Confirmed = mode.exec() == QDialog::Accepted;
      // In use elsewhere: no recording starts, the program closes.
      if (mode.IsRepeatLoginSeen()) TCloseSystem().CloseSystem_RepeatLogin();
      request.IsPublishing = mode.IsPublishing();
      request.HostName = mode.HostName();
      return request;
    });
    // The configured addresses are loaded into the TV address before the network thread starts.
    web->TVService().TVAddress().GetCommFromConfigFile(*settings);
    playingState->Report(0);
    // The thread captures only the web service. Its status-bar message is posted to the
    // application's thread, and there it checks that Sys and its public object still exist.
    networkStart = std::thread([web] {
      web->TVService().TVAddress().GetLocalIP();
      if (!web->TVService().GetHostAddress().Ok)
        QMetaObject::invokeMethod(
            qApp,
            [] {
              if (Sys && Sys->FPublicObject)
                if (IPubConList* bar = Sys->FPublicObject->FPubParameter->_IPubConList.get())
                  bar->OutPutStatusBarDelay(0, QStringLiteral("网络连接错误!"), 5000);
            },
            Qt::QueuedConnection);
      TAdvertisingStartup::Run(*web);
    });
    // The state-bar message is shown only when it is not blank, trimmed, for 5000 milliseconds,
    // and only if a status bar is present.
    if (!messages.StateBarMessage.trimmed().isEmpty())
      if (IPubConList* bar = Sys->FPublicObject->FPubParameter->_IPubConList.get())
        bar->OutPutStatusBarDelay(0, messages.StateBarMessage.trimmed(), 5000);

    // Without a window manager "maximised" means nothing; fill the screen.
    if (QScreen* screen = QGuiApplication::primaryScreen())
      mainForm->setGeometry(screen->availableGeometry());
    mainForm->showMaximized();
    // exec returns when the event loop ends; the teardown below runs then, or after an exception.
    exitCode = app.exec();
  } catch (const ELayoutLibraryUnavailable&) {
    // Already reported to the user.
    exitCode = 1;
  } catch (const std::exception& e) {
    QMessageBox::critical(nullptr, QStringLiteral("Cadmyra"), QString::fromUtf8(e.what()));
    exitCode = 1;
  }
  // Calls are cancelled before the join, since the network thread may still be inside one.
  if (webService) webService->CancelCalls();
  if (networkStart.joinable()) networkStart.join();
  // The operation object's pointers to the watch and the reporter are cleared before those objects
  // are destroyed, so it holds none that dangle.
  if (Sys && Sys->OperationObject()) {
    Sys->OperationObject()->RepeatLoginWatch = nullptr;
    Sys->OperationObject()->PlayingStateReporter = nullptr;
  }
  repeatLogin.reset();
  playingState.reset();
  uploadCommands.reset();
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
