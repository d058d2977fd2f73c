/*
 * Records a show without a window. Record first repairs what earlier runs left unfinished, then
 * loads the settings and project, optionally logs in for advertising, and builds a
 * TShowAndDesignControl with only a ShowHint hook. After starting it, Record polls the pipeline's
 * clock while serving the event loop until the time is up, the clock stops or a termination signal
 * arrives. It then stops the show, waits up to 60 s for OnShowStopFinsh and prints statistics,
 * returning 0 only for an uninterrupted, error-free run that wrote frames.
 */
#include "business/show/uShowCli.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFileInfo>
#include <QTimer>
#include <memory>

#include "business/project/uConsoleProgramme.h"
#include "business/project/uConsoleProjectDialogs.h"
#include "business/project/uProjectManager.h"
#include "business/show/playstate/uPlayingStateManager.h"
#include "business/show/uRecordingRecovery.h"
#include "business/show/uShowAndDesignControl.h"
#include "business/show/uShowControl.h"
#include "business/show/uShowControlSetup.h"
#include "business/webservice/uServiceCli.h"
#include "business/webservice/uWebService.h"
#include "common/components/sound/uACSSoundSpectrum.h"
#include "common/params/uFrameLayout.h"
#include "common/params/uSystemParameter.h"
#include "entity/media/uRegisterMediaObjectClasses.h"
#include "entity/programme/uScenePage.h"
#include "entity/programme/uScenePageList.h"
#include "entity/programme/uScenePageManager.h"
#include "platform/av/uRtmpPublisher.h"
#include "platform/av/uUnfinishedRecordings.h"
#include "platform/paths/uAppPaths.h"
#include "platform/process/uTerminationSignals.h"

namespace {

void Line(std::FILE* Stream, const QString& Text) {
  std::fprintf(Stream, "%s\n", Text.toUtf8().constData());
  std::fflush(Stream);
}

// Serves the queued calls of the show for a while, sleeping when there are
// none: processEvents() alone returns at once and would spin a core for the
// whole recording.
void ServeEvents(int Ms) {
  // A local loop quit by a single-shot timer blocks for Ms milliseconds while still dispatching
  // queued calls and timers.
  QEventLoop loop;
  QTimer::singleShot(Ms, &loop, &QEventLoop::quit);
  loop.exec();
}

// Polls Done between 50 ms spans of served events. Done is checked before the elapsed time, so one
// already true always wins; false comes only after more than TimeoutMs has passed.
bool WaitFor(const std::function<bool()>& Done, int TimeoutMs) {
  QElapsedTimer timer;
  timer.start();
  while (!Done()) {
    if (timer.elapsed() > TimeoutMs) return false;
    ServeEvents(50);
  }
  return true;
}

// The option and argument names are shared by RecordCommand, which declares them, and
// RecordOptionsOf, which reads them back.
const QString kProjectFile = QStringLiteral("FILE.cyp");
const QString kPage = QStringLiteral("--page");
const QString kSeconds = QStringLiteral("--seconds");
const QString kOutput = QStringLiteral("-o");
const QString kPublish = QStringLiteral("--publish");
const QString kPush = QStringLiteral("--push");
const QString kMaxUsers = QStringLiteral("--max-users");
const QString kNoAudio = QStringLiteral("--no-audio");
const QString kStretch = QStringLiteral("--stretch");
const QString kService = QStringLiteral("--service");
const QString kUser = QStringLiteral("--user");
const QString kPasswordFile = QStringLiteral("--password-file");

}  // namespace

TCommandLine::TCommand TShowCli::RecordCommand() {
  using O = TCommandLine::TOption;
  return {
      QStringLiteral("record"),
      QStringLiteral(
          "show a page for S seconds and record it (a blank programme without FILE.cyp)"),
      {TCommandLine::TArgument::Optional(kProjectFile, QStringLiteral("the project to show"))},
      {O::Int(kPage, QStringLiteral("N"),
              QStringLiteral("the page to show, counted from 1 (default 1)"))
           .AtLeast(1),
       O::Number(kSeconds, QStringLiteral("S"), QStringLiteral("how long to record, up to a day"))
           .Above(0)
           .AtMost(24 * 3600)
           .Required(),
       O::Path(kOutput, QStringLiteral("OUT.wmv"),
               QStringLiteral("the file to write (default: the settings' video file)"))
           .Alias(QStringLiteral("--output")),
       O::Int(kPublish, QStringLiteral("PORT"),
              QStringLiteral("also serve the show live on mmsh://HOST:PORT/"))
           .AtLeast(0)
           .AtMost(65535),
       O::String(kPush, QStringLiteral("rtmp://HOST/APP/KEY"),
                 QStringLiteral("also push the show to a streaming server (H.264 + AAC)")),
       O::Int(kMaxUsers, QStringLiteral("N"),
              QStringLiteral("at most N live viewers (default: the settings' limit)"))
           .AtLeast(0),
       O::Switch(kNoAudio, QStringLiteral("record without the microphone")),
       O::Switch(kStretch, QStringLiteral("stretch a page of other proportions to the video's "
                                          "(default: keep them, with black bars)")),
       O::String(kUser, QStringLiteral("NAME"),
                 QStringLiteral("log in as NAME and record the account's advertising strip")),
       O::String(kService, QStringLiteral("URL"),
                 QStringLiteral("the service's address with --user (default: the settings')")),
       O::Path(kPasswordFile, QStringLiteral("FILE"),
               QStringLiteral("with --user: the password from FILE's first line (default: "
                              "standard input)"))}};
}

TShowCli::TRecordOptions TShowCli::RecordOptionsOf(const TCommandLine::TParsed& Line) {
  TRecordOptions options;
  options.ProjectFile = Line.Value(kProjectFile);
  // Each Int or Number read falls back to the default already in options when the option is
  // absent.
  options.Page = Line.Int(kPage, options.Page);
  options.Seconds = Line.Number(kSeconds, options.Seconds);
  options.Output = Line.Value(kOutput);
  options.PublishPort = Line.Int(kPublish, options.PublishPort);
  options.PushUrl = Line.Value(kPush);
  options.MaxUsers = Line.Int(kMaxUsers, options.MaxUsers);
  options.NoAudio = Line.Has(kNoAudio);
  options.Stretch = Line.Has(kStretch);
  options.Service = Line.Value(kService);
  options.User = Line.Value(kUser);
  options.PasswordFile = Line.Value(kPasswordFile);
  return options;
}

int TShowCli::Record(const TRecordOptions& Options, std::FILE* Out, std::FILE* Err) {
  // Ctrl+C, a logout or kill end the show as the time would: the file is
  // finished first.
  TTerminationSignals::Install();
  // What an earlier run left unfinished is made whole before anything else.
  for (const auto& outcome :
       TRecordingRecovery::RepairPending(TUnfinishedRecordings::DefaultFolder())) {
    // Repair failures are printed but do not stop the run.
    if (outcome.Repaired)
      Line(Out, QStringLiteral("repaired an unfinished recording: %1 (%2 s)")
                    .arg(QDir::toNativeSeparators(outcome.Target))
                    .arg(outcome.Seconds, 0, 'f', 1));
    else
      Line(Err, QStringLiteral("cadmyra-cli: %1: cannot repair: %2")
                    .arg(QDir::toNativeSeparators(outcome.Target), outcome.Error));
  }
  auto programme = std::make_unique<TConsoleProgramme>();
  TSystemParameter& settings = programme->Settings;
  settings.Load();
  // A limit of 0 keeps the settings' viewer limit.
  if (Options.MaxUsers > 0) settings.MaxUsers = Options.MaxUsers;
  if (Options.Stretch) settings.StretchVideo = true;

  if (!Options.ProjectFile.isEmpty()) {
    const TLoadResult result = programme->Projects.LoadProject.LoadProject(Options.ProjectFile);
    // A refused, damaged or newer-format project ends the run with exit code 1 before anything is
    // shown.
    if (result.IsRefused() || result.Damaged || result.NewerVersion) {
      Line(Err, QStringLiteral("cadmyra-cli: %1: the project cannot be opened")
                    .arg(QDir::toNativeSeparators(Options.ProjectFile)));
      return 1;
    }
  }
  TScenePageManager& pages = programme->Pages;
  // Outlives the show: its schedule puts ads on air while the show runs.
  std::unique_ptr<TWebService> web;
  if (!Options.User.isEmpty()) {
    QString error;
    // stdin is passed as the password source for when no password file is given.
    web = TServiceCli::LogInForAdvertising(Options.Service, Options.User, Options.PasswordFile,
                                           stdin, QString(), error);
    if (!web) {
      Line(Err, QStringLiteral("cadmyra-cli: %1").arg(error));
      return 1;
    }
    TADManagement& ads = web->ADManagement();
    ads.SetInnerMedia(pages.InnerMedia);
    ads.UpdateADParameter(settings);
    ads.PushFirstAD();
    ads.ADTimeManager().Execute();
  }
  // The project brings its own video and design-panel sizes: the frame is
  // laid out only once they are known.
  TShowControlSetup::ApplyVideoSizes(settings, web ? pages.InnerMedia.get() : nullptr);
  // Page counts from 1. A page above the count is refused here: for example, --page 3 on a
  // two-page programme reports that it has 2.
  if (Options.Page > pages.ScenePageList().Count()) {
    Line(Err, QStringLiteral("cadmyra-cli: the programme has no page %1 (it has %2)")
                  .arg(Options.Page)
                  .arg(pages.ScenePageList().Count()));
    return 1;
  }
  // SetPage takes an index counted from 0, so --page 1 selects index 0.
  pages.SetPage(Options.Page - 1);
  // The file name is made absolute, so the file printed at the end is named fully whatever the
  // working directory.
  settings.VideoFile =
      QFileInfo(Options.Output.isEmpty() ? settings.DefaultVideoFile : Options.Output)
          .absoluteFilePath();

  // The spectrum media hear the sound input as in the program.
  TACSSoundSpectrum soundSpectrum;
  // The spectrum object lives on this stack frame. TForget clears the pointer on every return, so
  // the page manager never keeps it past this function.
  pages.SoundSpectrum = &soundSpectrum;
  struct TForget {
    TScenePageManager& Pages;
    ~TForget() { Pages.SoundSpectrum = nullptr; }
  } forget{pages};
  TVideoFrameMediaRegistry frameRegistry;
  TShowControlSetup::RegisterFrameMedia(frameRegistry);
  TShowContext context = TShowControlSetup::ProgramContext(settings, pages, frameRegistry);
  const int port = Options.PublishPort;
  // The lambdas capture copies of port and pushUrl, so the context's getters return fixed values
  // of their own.
  context.PublishPort = [port] { return port; };
  const QString pushUrl = Options.PushUrl;
  context.PushUrl = [pushUrl] { return pushUrl; };
  context.SoundEnabled = !Options.NoAudio;
  TShowAndDesignControl::THooks hooks;
  QString hint;
  // This is the only hook. A failure text from ShowStart, or a stop error, lands in hint instead
  // of a dialog.
  hooks.ShowHint = [&hint](const QString& Text) { hint = Text; };
  auto show = std::make_unique<TShowAndDesignControl>(context, hooks);
  // The page manager learns of the control before the start and is detached from it on every exit
  // below.
  pages.SetShowControl(show.get());
  bool finished = false;
  show->OnShowStopFinsh = [&finished] { finished = true; };

  if (!show->ShowStart()) {
    pages.SetShowControl(nullptr);
    Line(Err, QStringLiteral("cadmyra-cli: cannot record: %1").arg(hint));
    return 1;
  }
  // The loop and the statistics use the recording pipeline's clock and recorder directly.
  std::shared_ptr<TShowControl> pipeline = show->RecordingShowControl();
  if (port > 0)
    Line(Out, QStringLiteral("publishing on mmsh://127.0.0.1:%1 (at most %2 viewers)")
                  .arg(pipeline->VideoRecordControl.LivePort())
                  .arg(settings.MaxUsers));
  // The stream key stays off the screen.
  if (!pushUrl.isEmpty())
    Line(Out, QStringLiteral("pushing to %1").arg(TRtmpPublisher::Shown(pushUrl)));
  // The show's clock decides how long it runs: the recorder started it
  // inside ShowStart, which may take a while on a loaded machine.
  const qint64 total = static_cast<qint64>(Options.Seconds * 1000);
  // nextReport is the clock time, in milliseconds, at which the next progress line is due.
  qint64 nextReport = 0;
  std::int64_t recorded = 0;
  for (;;) {
    // Clock.Now counts 100 ns units, so now / 10000 is milliseconds, compared with total. For
    // example, 5 s gives a total of 5000, reached when now is 50000000.
    const std::int64_t now = pipeline->Clock.Now();
    // The recording may also end by itself (a full disk): its clock stops.
    if (now < 0 || now / 10000 >= total || TTerminationSignals::Received()) break;
    recorded = now;
    ServeEvents(50);
    // Progress is redrawn on one line, via the carriage return, every 500 ms of clock time.
    // nextReport advances by only 500 per report, so after a long wait it catches up one step per
    // pass.
    if (now / 10000 >= nextReport) {
      const QString push =
          pushUrl.isEmpty()
              ? QString()
              : QStringLiteral("  ") + TRtmpPublisher::StatusText(pipeline->VideoRecordControl.PushStatus());
      // now / 1e7 turns 100 ns units into seconds.
      std::fprintf(Out, "\rrecording %5.1f / %.1f s  frames %d  size %s  viewers %d%s   ", now / 1e7,
                   Options.Seconds, pipeline->VideoRecordControl.FrameIndex(),
                   show->PlayingStateManager->GetVideoSize().toUtf8().constData(),
                   pipeline->GetConnectedClients(), push.toUtf8().constData());
      std::fflush(Out);
      nextReport += 500;
    }
  }
  // Ends the progress line so later output starts on a line of its own.
  std::fputs("\n", Out);
  // The signal number is kept for the exit code 128 + signal; for example, signal 2 gives 130.
  const int signal = TTerminationSignals::Received();
  if (signal)
    Line(Err, QStringLiteral("cadmyra-cli: %1 after %2 s: stopping and finishing the file")
                  .arg(QLatin1String(TTerminationSignals::Name(signal)))
                  .arg(recorded / 1e7, 0, 'f', 1));
  show->ShowStop();
  // Waits up to 60 s, serving events, for OnShowStopFinsh to set finished.
  const bool stopped = WaitFor([&finished] { return finished; }, 60000);
  // Detached whether or not the stop finished, and before any return.
  pages.SetShowControl(nullptr);
  if (!stopped) {
    Line(Err, QStringLiteral("cadmyra-cli: the recording did not stop within 60 s"));
    return 1;
  }
  const QString stopError = show->LastStopError();
  if (!stopError.isEmpty()) Line(Err, QStringLiteral("cadmyra-cli: %1").arg(stopError));
  // A full disk still leaves a finished file; anything else that went wrong
  // may not.
  if (!stopError.isEmpty() && !pipeline->VideoRecordControl.EndedByFullDisk()) return 1;
  // Also reached after a full-disk stop, whose file is finished, so its statistics are printed;
  // the run still exits 1 at the stop-error check below.
  const std::int64_t frames = pipeline->VideoRecordControl.FramesWritten();
  const std::int64_t handed = pipeline->VideoRecordControl.FrameIndex();
  Line(Out, QStringLiteral("file: %1").arg(QDir::toNativeSeparators(settings.VideoFile)));
  Line(Out, QStringLiteral("size: %1").arg(show->PlayingStateManager->GetVideoSize()));
  Line(Out, QStringLiteral("frames recorded: %1").arg(frames));
  // Counts samples taken but never handed to the recorder, clamped at zero so a count that runs
  // ahead is never printed negative.
  Line(Out, QStringLiteral("frames lagged by rendering: %1")
                .arg(std::max<std::int64_t>(0, pipeline->SamplesTaken() - handed)));
  Line(Out, QStringLiteral("frames skipped by encoding: %1")
                .arg(pipeline->VideoRecordControl.FramesSkipped()));
  if (!pushUrl.isEmpty()) {
    const TRtmpPublisher::TStatus push = pipeline->VideoRecordControl.PushStatus();
    Line(Out, QStringLiteral("pushed frames: %1, dropped for the stream: %2, reconnects: %3")
                  .arg(push.SentFrames)
                  .arg(push.DroppedFrames)
                  .arg(push.Reconnects));
    // No frames sent plus an error means the push never connected, printed as an error. After
    // reconnects, the last error is only informational.
    if (push.SentFrames == 0 && !push.LastError.isEmpty())
      Line(Err, QStringLiteral("cadmyra-cli: the push never reached the server: %1").arg(push.LastError));
    else if (push.Reconnects > 0 && !push.LastError.isEmpty())
      Line(Out, QStringLiteral("last push error: %1").arg(push.LastError));
  }
  // An interrupted or cut-short run did not record what was asked.
  if (signal) return 128 + signal;
  if (!stopError.isEmpty()) return 1;
  // A run that wrote no frames fails even without an error.
  return frames > 0 ? 0 : 1;
}
