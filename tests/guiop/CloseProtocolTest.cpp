/*
 * Tests TCloseProtocol against TFakeCloseHost, which records each step it is asked to perform as a
 * string in Host.Log. A parameterised table presets the host's answers, issues one request,
 * completes every pending stop, and then compares the exact log and final state. Separate fixture
 * tests cover ordering hazards: repeated or overlapping requests, stale tickets, timeouts, and
 * requests arriving while a question or a stop is still open. Both fixtures give the host a
 * pointer back to the protocol before any test body runs.
 */
#include <gtest/gtest.h>

#include "FakeCloseHost.h"

namespace {

using TOp = ICloseProtocolHost::TOperation;
using TSave = ICloseProtocolHost::TSaveAnswer;
using TState = TCloseProtocol::TState;

// One value per entry point the tests drive: the window's close button, the four operations, the
// stop button, a repeated login (CloseSystem) and a termination signal (Terminate).
enum class TRequest { Close, New, Open, OpenRecent, OpenMyVideo, StopButton, RepeatLogin, Signal };

// One table row. Recording and NeedsSaving are the host's starting state, StopAnswer and
// SaveAnswer are its replies to the stop and save questions, and SaveSucceeds set to false models
// a save dialog that was cancelled. ExpectedLog must match Host.Log entry for entry, in order.
struct TProtocolCase {
  const char* Name;
  TRequest Request;
  bool Recording;
  bool NeedsSaving;
  bool StopAnswer;
  TSave SaveAnswer;
  bool SaveSucceeds;
  QStringList ExpectedLog;
  TState ExpectedState;
};

// Lets GoogleTest print a failing parameter as its case name rather than as raw bytes.
std::ostream& operator<<(std::ostream& os, const TProtocolCase& c) {
  return os << c.Name;
}

// Host is declared before Protocol, so it is fully constructed when Protocol{Host} binds to it.
// Swapping the two members would hand the protocol an unconstructed host.
class CloseProtocolTable : public ::testing::TestWithParam<TProtocolCase> {
 protected:
  CloseProtocolTable() { Host.Protocol = &Protocol; }
  TFakeCloseHost Host;
  TCloseProtocol Protocol{Host};
};

// Maps a TRequest to exactly one protocol call. RequestOperation's result is ignored here because
// the table checks the log and state instead.
void Issue(TCloseProtocol& protocol, TRequest request) {
  switch (request) {
    case TRequest::Close:
      EXPECT_FALSE(protocol.FormCloseQuery());  // the first request is always refused
      break;
    case TRequest::New:
      protocol.RequestOperation(TOp::New);
      break;
    case TRequest::Open:
      protocol.RequestOperation(TOp::Open);
      break;
    case TRequest::OpenRecent:
      protocol.RequestOperation(TOp::OpenRecentProject);
      break;
    case TRequest::OpenMyVideo:
      protocol.RequestOperation(TOp::OpenMyVideoProject);
      break;
    case TRequest::StopButton:
      protocol.StopRecording();
      break;
    case TRequest::RepeatLogin:
      protocol.CloseSystem();
      break;
    case TRequest::Signal:
      protocol.Terminate();
      break;
  }
}

// Example, CloseRecordingNo: StopAnswer is false, so the log holds only "ask-stop", the state
// stays Running, the second FormCloseQuery returns false, and Host.Recording is still true.
TEST_P(CloseProtocolTable, AsksStopsSavesAndRunsInOrder) {
  const TProtocolCase& c = GetParam();
  Host.Recording = c.Recording;
  Host.NeedsSaving = c.NeedsSaving;
  Host.StopAnswer = c.StopAnswer;
  Host.SaveAnswer = c.SaveAnswer;
  Host.SaveSucceeds = c.SaveSucceeds;

  Issue(Protocol, c.Request);
  // Finishes every show and media stop the request started, so the whole chain is logged before
  // the log is compared.
  Host.CompleteAllStops();

  EXPECT_EQ(Host.Log, c.ExpectedLog);
  EXPECT_EQ(Protocol.State(), c.ExpectedState);
  // Only a finished close lets the window go; the posted close is accepted.
  EXPECT_EQ(Protocol.FormCloseQuery(), c.ExpectedState == TState::Exiting);
  // A cancelled or refused command leaves the recording running.
  if (c.Recording && !c.ExpectedLog.contains("show-stop")) EXPECT_TRUE(Host.Recording);
}

// Built from the protocol's own constant so the table rows match the host's "hint:"-prefixed entry
// without repeating the text.
const QString kHint = "hint:" + QString::fromUtf8(TCloseProtocol::csRepeatLoginHint);

// In the rows, a close ends in "media-stop(inner)" then "exit", while an operation ends in plain
// "media-stop" then "run:<name>". When recording, the stop question comes first, the save question
// second, and any save happens before "show-stop". A Cancel or a cancelled save dialog stops the
// chain at that point. The name lambda uses Name as the test suffix, so every name must be unique
// and a valid identifier.
INSTANTIATE_TEST_SUITE_P(
    Table, CloseProtocolTable,
    ::testing::Values(
        TProtocolCase{"CloseUnchangedIdle",
                      TRequest::Close,
                      false,
                      false,
                      true,
                      TSave::No,
                      true,
                      {"media-stop(inner)", "exit"},
                      TState::Exiting},
        TProtocolCase{"CloseChangedNo",
                      TRequest::Close,
                      false,
                      true,
                      true,
                      TSave::No,
                      true,
                      {"ask-save", "media-stop(inner)", "exit"},
                      TState::Exiting},
        TProtocolCase{"CloseChangedYes",
                      TRequest::Close,
                      false,
                      true,
                      true,
                      TSave::Yes,
                      true,
                      {"ask-save", "save", "media-stop(inner)", "exit"},
                      TState::Exiting},
        TProtocolCase{"CloseSaveDialogCancelled",
                      TRequest::Close,
                      false,
                      true,
                      true,
                      TSave::Yes,
                      false,
                      {"ask-save", "save"},
                      TState::Running},
        TProtocolCase{"CloseChangedCancel",
                      TRequest::Close,
                      false,
                      true,
                      true,
                      TSave::Cancel,
                      true,
                      {"ask-save"},
                      TState::Running},
        TProtocolCase{"CloseRecordingNo",
                      TRequest::Close,
                      true,
                      true,
                      false,
                      TSave::Yes,
                      true,
                      {"ask-stop"},
                      TState::Running},
        TProtocolCase{"CloseRecordingYes",
                      TRequest::Close,
                      true,
                      false,
                      true,
                      TSave::No,
                      true,
                      {"ask-stop", "show-stop", "recording-stopped", "media-stop(inner)", "exit"},
                      TState::Exiting},
        TProtocolCase{"CloseRecordingYesThenCancel",
                      TRequest::Close,
                      true,
                      true,
                      true,
                      TSave::Cancel,
                      true,
                      {"ask-stop", "ask-save"},
                      TState::Running},
        TProtocolCase{"CloseRecordingYesSave",
                      TRequest::Close,
                      true,
                      true,
                      true,
                      TSave::Yes,
                      true,
                      {"ask-stop", "ask-save", "save", "show-stop", "recording-stopped",
                       "media-stop(inner)", "exit"},
                      TState::Exiting},
        TProtocolCase{"NewUnchanged",
                      TRequest::New,
                      false,
                      false,
                      true,
                      TSave::No,
                      true,
                      {"run:New"},
                      TState::Running},
        TProtocolCase{"NewChangedYesSaves",
                      TRequest::New,
                      false,
                      true,
                      true,
                      TSave::Yes,
                      true,
                      {"ask-save", "save", "run:New"},
                      TState::Running},
        TProtocolCase{"NewSaveDialogCancelled",
                      TRequest::New,
                      false,
                      true,
                      true,
                      TSave::Yes,
                      false,
                      {"ask-save", "save"},
                      TState::Running},
        TProtocolCase{"NewChangedNo",
                      TRequest::New,
                      false,
                      true,
                      true,
                      TSave::No,
                      true,
                      {"ask-save", "run:New"},
                      TState::Running},
        TProtocolCase{"NewChangedCancel",
                      TRequest::New,
                      false,
                      true,
                      true,
                      TSave::Cancel,
                      true,
                      {"ask-save"},
                      TState::Running},
        TProtocolCase{"OpenRecording",
                      TRequest::Open,
                      true,
                      false,
                      true,
                      TSave::No,
                      true,
                      {"ask-stop", "show-stop", "recording-stopped", "media-stop", "run:Open"},
                      TState::Running},
        TProtocolCase{"OpenRecordingCancelKeepsRecording",
                      TRequest::Open,
                      true,
                      true,
                      true,
                      TSave::Cancel,
                      true,
                      {"ask-stop", "ask-save"},
                      TState::Running},
        TProtocolCase{"RecentRecordingNo",
                      TRequest::OpenRecent,
                      true,
                      true,
                      false,
                      TSave::Yes,
                      true,
                      {"ask-stop"},
                      TState::Running},
        TProtocolCase{"RecentRecordingYesSave",
                      TRequest::OpenRecent,
                      true,
                      true,
                      true,
                      TSave::Yes,
                      true,
                      {"ask-stop", "ask-save", "save", "show-stop", "recording-stopped",
                       "media-stop", "run:OpenRecentProject"},
                      TState::Running},
        TProtocolCase{"MyVideoTemplateAsksLikeOpen",
                      TRequest::OpenMyVideo,
                      true,
                      true,
                      true,
                      TSave::No,
                      true,
                      {"ask-stop", "ask-save", "show-stop", "recording-stopped", "media-stop",
                       "run:OpenMyVideoProject"},
                      TState::Running},
        TProtocolCase{"StopButton",
                      TRequest::StopButton,
                      true,
                      true,
                      true,
                      TSave::Yes,
                      true,
                      {"show-stop", "recording-stopped"},
                      TState::Running},
        // The repeated login asks no recording question and offers no cancel.
        TProtocolCase{"RepeatLoginRecordingChanged",
                      TRequest::RepeatLogin,
                      true,
                      true,
                      true,
                      TSave::No,
                      true,
                      {kHint, "close-window", "ask-save(no cancel)", "show-stop",
                       "recording-stopped", "media-stop(inner)", "exit"},
                      TState::Exiting},
        // Under the repeated login a cancelled save dialog cannot keep the
        // program open.
        TProtocolCase{
            "RepeatLoginSaveDialogCancelled",
            TRequest::RepeatLogin,
            false,
            true,
            true,
            TSave::Yes,
            false,
            {kHint, "close-window", "ask-save(no cancel)", "save", "media-stop(inner)", "exit"},
            TState::Exiting},
        // A termination signal: nobody may be there to answer, so nothing is
        // asked and nothing saved; the recording's file is still finished.
        TProtocolCase{"SignalRecordingChanged",
                      TRequest::Signal,
                      true,
                      true,
                      true,
                      TSave::Yes,
                      true,
                      {"show-stop", "recording-stopped", "media-stop(inner)", "exit"},
                      TState::Exiting},
        TProtocolCase{"SignalIdle",
                      TRequest::Signal,
                      false,
                      false,
                      true,
                      TSave::No,
                      true,
                      {"media-stop(inner)", "exit"},
                      TState::Exiting}),
    [](const auto& info) { return std::string(info.param.Name); });

// Same wiring as the table fixture, used by the tests that drive the protocol one call at a time.
class CloseProtocolTest : public ::testing::Test {
 protected:
  CloseProtocolTest() { Host.Protocol = &Protocol; }
  TFakeCloseHost Host;
  TCloseProtocol Protocol{Host};
};

// Two repeated logins before the stops finish and one after must still yield one notice and one
// exit, even once the protocol is already Exiting.
TEST_F(CloseProtocolTest, RepeatLoginTwiceGivesOneNoticeAndOneClose) {
  Protocol.CloseSystem();
  Protocol.CloseSystem();
  Host.CompleteAllStops();
  Protocol.CloseSystem();
  EXPECT_EQ(Host.Log.filter("hint:").size(), 1);
  EXPECT_EQ(Host.Log.count("exit"), 1);
}

// With a recording running, the first close stops at ShowStopping. Further closes are refused and
// do not ask again or start another stop.
TEST_F(CloseProtocolTest, CloseRequestsWhileStoppingStartNothingNew) {
  Host.Recording = true;
  Host.NeedsSaving = true;
  Protocol.FormCloseQuery();
  ASSERT_EQ(Protocol.State(), TState::ShowStopping);
  EXPECT_FALSE(Protocol.FormCloseQuery());  // the user presses the close button again
  EXPECT_FALSE(Protocol.FormCloseQuery());
  Host.CompleteAllStops();
  EXPECT_EQ(Host.Log.count("ask-stop"), 1);
  EXPECT_EQ(Host.Log.count("ask-save"), 1);
  EXPECT_EQ(Host.Log.count("show-stop"), 1);
  EXPECT_EQ(Host.Log.count("exit"), 1);
}

// PendingShowStop holds the ticket of the outstanding show stop. After that stop completes,
// reusing the same ticket, either as a repeated show report or as a media report, must leave
// MediaStopping unchanged. Only the host's real media completion runs Open, and runs it exactly
// once.
TEST_F(CloseProtocolTest, StaleCompletionsAreIgnored) {
  Host.Recording = true;
  Protocol.RequestOperation(TOp::Open);
  // Copied before completing, because the ticket is needed after the host has finished that stop.
  const int showTicket = *Host.PendingShowStop;
  Host.CompleteShowStop();
  ASSERT_EQ(Protocol.State(), TState::MediaStopping);
  Protocol.OnShowStopFinsh(showTicket, true);  // a repeated report of the first stop
  Protocol.OnAllMediasStopped(showTicket);     // a report carrying the wrong ticket
  EXPECT_EQ(Protocol.State(), TState::MediaStopping);
  EXPECT_FALSE(Host.Log.contains("run:Open"));
  Host.CompleteMediaStop();
  EXPECT_EQ(Host.Log.count("run:Open"), 1);
}

// A show report of false means the recording did not stop yet, so the protocol keeps waiting in
// ShowStopping.
TEST_F(CloseProtocolTest, ShowNotYetStoppedContinuesNothing) {
  Host.Recording = true;
  Protocol.FormCloseQuery();
  Protocol.OnShowStopFinsh(*Host.PendingShowStop, false);
  EXPECT_EQ(Protocol.State(), TState::ShowStopping);
  EXPECT_FALSE(Host.Log.contains("recording-stopped"));
}

// Nothing is recording, so after the save the close goes straight to MediaStopping. Each timeout
// asks "close anyway": a refusal keeps waiting, and acceptance moves to Exiting. A stop that
// reports afterwards must not log a second exit, and the window's close is then accepted.
TEST_F(CloseProtocolTest, HangingStopDuringCloseAsksAndMayCloseAnyway) {
  Host.NeedsSaving = true;
  Host.SaveAnswer = TSave::Yes;
  Protocol.FormCloseQuery();
  ASSERT_EQ(Protocol.State(), TState::MediaStopping);
  Host.CloseAnyway = false;
  Host.FireTimeout();
  EXPECT_EQ(Protocol.State(), TState::MediaStopping);  // the user waits on
  Host.CloseAnyway = true;
  Host.FireTimeout();
  EXPECT_EQ(Protocol.State(), TState::Exiting);
  EXPECT_EQ(Host.Log, (QStringList{"ask-save", "save", "media-stop(inner)", "ask-close-anyway",
                                   "ask-close-anyway", "exit"}));
  Host.CompleteAllStops();  // the stop that finally reports changes nothing
  EXPECT_EQ(Host.Log.count("exit"), 1);
  EXPECT_TRUE(Protocol.FormCloseQuery());
}

// A timeout during an operation's stop asks no question. It gives the operation up with the
// stop-timed-out notice and returns to Running. When the show stops late, the log still shows
// "recording-stopped", but neither New nor a media stop follows.
TEST_F(CloseProtocolTest, HangingStopGivesNewUpWithANotice) {
  Host.Recording = true;
  Protocol.RequestOperation(TOp::New);
  Host.FireTimeout();
  EXPECT_EQ(Protocol.State(), TState::Running);
  EXPECT_TRUE(Host.Log.contains("hint:" + QString::fromUtf8(TCloseProtocol::csStopTimedOutHint)));
  Host.CompleteAllStops();  // the show stops late: buttons reset, New does not run
  EXPECT_TRUE(Host.Log.contains("recording-stopped"));
  EXPECT_FALSE(Host.Log.contains("run:New"));
  EXPECT_FALSE(Host.Log.contains("media-stop"));
}

// The first New runs at once because nothing records and nothing needs saving. The timeout ticket
// armed by the later stop is fired only after that stop has completed, so it must cause neither a
// question nor a notice.
TEST_F(CloseProtocolTest, TimeoutAfterTheStopFinishedIsIgnored) {
  Protocol.RequestOperation(TOp::New);  // nothing to stop: runs at once
  Host.Recording = true;
  Protocol.StopRecording();
  const int ticket = *Host.ArmedTimeout;
  Host.CompleteAllStops();
  Protocol.OnStopTimeout(ticket);
  EXPECT_FALSE(Host.Log.contains("ask-close-anyway"));
  EXPECT_EQ(Host.Log.filter("hint:").size(), 0);
}

// The close arrives during New's stop and is refused but marked deferred. After the stop, the
// close runs instead of New. The save question appears only after "recording-stopped" because
// NeedsSaving was false when New was requested.
TEST_F(CloseProtocolTest, CloseDuringNewsStopWinsAndAsksAgain) {
  Host.Recording = true;
  Protocol.RequestOperation(TOp::New);
  ASSERT_EQ(Protocol.State(), TState::ShowStopping);
  Host.NeedsSaving = true;  // the user changed something meanwhile
  EXPECT_FALSE(Protocol.FormCloseQuery());
  EXPECT_TRUE(Protocol.IsCloseDeferred());
  Host.CompleteAllStops();
  EXPECT_FALSE(Host.Log.contains("run:New"));
  EXPECT_EQ(Host.Log, (QStringList{"ask-stop", "show-stop", "recording-stopped", "ask-save",
                                   "media-stop(inner)", "exit"}));
}

// The once flag makes only the first stop question call CloseSystem. The repeated login then wins
// over the "keep recording" answer: the recording is stopped exactly once and the program exits.
TEST_F(CloseProtocolTest, RepeatLoginWhileTheRecordingQuestionIsOpen) {
  Host.Recording = true;
  Host.StopAnswer = false;  // the user keeps recording...
  bool once = true;
  Host.WhileAskingStop = [&] {
    if (!once) return;
    once = false;
    Protocol.CloseSystem();  // ...but the service closes the account meanwhile
  };
  Protocol.FormCloseQuery();
  Host.CompleteAllStops();
  EXPECT_EQ(Protocol.State(), TState::Exiting);
  EXPECT_EQ(Host.Log.count("ask-stop"), 1);
  EXPECT_EQ(Host.Log.count("show-stop"), 1);
}

// The signal arrives inside the stop question. Despite NeedsSaving, no save question follows and
// Open never runs; the log must match exactly.
TEST_F(CloseProtocolTest, ASignalWhileAQuestionIsOpenClosesWithoutMoreQuestions) {
  Host.Recording = true;
  Host.NeedsSaving = true;
  Host.StopAnswer = false;                               // the question is closed unanswered...
  Host.WhileAskingStop = [&] { Protocol.Terminate(); };  // ...by the signal
  Protocol.RequestOperation(TOp::Open);
  Host.CompleteAllStops();
  EXPECT_EQ(Protocol.State(), TState::Exiting);
  EXPECT_EQ(Host.Log, (QStringList{"ask-stop", "show-stop", "recording-stopped",
                                   "media-stop(inner)", "exit"}));
}

// A signal during a stop that never reports: firing the armed timeout closes directly, without the
// "close anyway" question, and "exit" is the last entry.
TEST_F(CloseProtocolTest, ASignalDuringAStopThatHangsClosesWithoutAsking) {
  Host.Recording = true;
  Protocol.Terminate();
  ASSERT_TRUE(Host.ArmedTimeout.has_value());
  Protocol.OnStopTimeout(*Host.ArmedTimeout);  // the show never reports stopped
  EXPECT_EQ(Protocol.State(), TState::Exiting);
  EXPECT_FALSE(Host.Log.contains("ask-close-anyway"));
  EXPECT_EQ(Host.Log.last(), "exit");
}

// A second operation is refused while Open's stop is pending, and the stop button adds no second
// show stop. Open runs once and New never runs.
TEST_F(CloseProtocolTest, CommandsWhileBusyAreRefused) {
  Host.Recording = true;
  Protocol.RequestOperation(TOp::Open);
  EXPECT_FALSE(Protocol.RequestOperation(TOp::New));
  Protocol.StopRecording();  // the stop button while the stop runs
  Host.CompleteAllStops();
  EXPECT_EQ(Host.Log.count("show-stop"), 1);
  EXPECT_EQ(Host.Log.count("run:Open"), 1);
  EXPECT_FALSE(Host.Log.contains("run:New"));
}

// Init clears the name and the three flags, and sets IsExitSystem back to true, its only default
// that is not false.
TEST_F(CloseProtocolTest, InitRestoresTheDefaults) {
  TOnShowStopFinshNextOperate op;
  op.OperateName = "New";
  op.IsShowStop = op.IsSaveProject = op.IsExitingSystem = true;
  op.IsExitSystem = false;
  op.Init();
  EXPECT_TRUE(op.OperateName.isEmpty());
  EXPECT_FALSE(op.IsShowStop || op.IsSaveProject || op.IsExitingSystem);
  EXPECT_TRUE(op.IsExitSystem);
}

}  // namespace
