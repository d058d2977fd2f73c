/*
 * Tests interval timers that read an injected clock, so every case moves time by hand instead of
 * sleeping. The parameterised suite runs one set of checks against a nanosecond counter, a 10 MHz
 * counter and a millisecond tick count, each starting its clock at a large value; TicksPerMs turns
 * the test's milliseconds into that clock's ticks. Two further tests use the real clocks, through
 * CreateInstance and a default TTickCountTime.
 */
#include "common/components/threads/uPerformanceTime.h"
#include "common/components/threads/uTickCountTime.h"
#include "common/components/threads/uTime.h"

#include <gtest/gtest.h>

#include <ostream>

#include <functional>
#include <memory>

namespace {

// A clock the test moves by hand.
struct TManualClock {
  // Shared through a shared_ptr between the fixture and the clock lambda handed to the timer.
  std::int64_t Ticks = 0;
};

struct TTimerCase {
  const char* Name;
  std::int64_t TicksPerMs;
  // Nonzero, so a new timer's StartTime of 0 cannot come from a reading of the clock.
  std::int64_t StartTicks;  // where the clock stands when the timer is made
  std::function<std::unique_ptr<TTime>(TTime::TClock)> Make;
};

// gtest calls this to print a case by its name instead of as raw bytes.
void PrintTo(const TTimerCase& aCase, std::ostream* aOut) {
  *aOut << aCase.Name;
}

class IntervalTimerTest : public ::testing::TestWithParam<TTimerCase> {
 protected:
  void SetUp() override {
    Clock->Ticks = GetParam().StartTicks;
    auto clock = Clock;
    // The lambda holds its own share of the clock, so the timer can read it for as long as it
    // lives.
    Timer = GetParam().Make([clock] { return clock->Ticks; });
  }
  // For Performance10MHz, Advance(250) adds 250 × 10'000 = 2'500'000 ticks.
  void Advance(std::int64_t aMs) { Clock->Ticks += aMs * GetParam().TicksPerMs; }

  std::shared_ptr<TManualClock> Clock = std::make_shared<TManualClock>();
  std::unique_ptr<TTime> Timer;
};

TEST_P(IntervalTimerTest, NewTimerIsOverTimeAtOnce) {
  EXPECT_EQ(Timer->StartTime(), 0);
  // With StartTime at 0 the interval has long passed, so the first answer is true, and that answer
  // restarts the interval.
  EXPECT_TRUE(Timer->OverTime(500));
  EXPECT_FALSE(Timer->OverTime(500)) << "the true answer restarted the interval";
}

TEST_P(IntervalTimerTest, OverTimeAfterTheIntervalAndRestartsAtEachTrueAnswer) {
  Timer->SetStartPoint();
  const std::int64_t start = Timer->StartTime();
  Advance(499);
  // 499 ms is under the interval, and the check below shows a false answer leaves the start
  // unchanged.
  EXPECT_FALSE(Timer->OverTime(500));
  EXPECT_EQ(Timer->StartTime(), start) << "a false answer changes nothing";
  Advance(1);
  // Reaching exactly 500 ms counts as over.
  EXPECT_TRUE(Timer->OverTime(500));
  Advance(499);
  EXPECT_FALSE(Timer->OverTime(500));
  Advance(1);
  EXPECT_TRUE(Timer->OverTime(500));
  Advance(2000);
  // After 2000 ms the timer answers true once and then restarts from now, without catching up the
  // missed intervals.
  EXPECT_TRUE(Timer->OverTime(500));
  EXPECT_FALSE(Timer->OverTime(500));
}

TEST_P(IntervalTimerTest, GetCurrentTimeCountsMillisecondsSinceTheStartPoint) {
  Timer->SetStartPoint();
  EXPECT_EQ(Timer->GetCurrentTime(), 0);
  Advance(250);
  EXPECT_EQ(Timer->GetCurrentTime(), 250);
  Advance(1750);
  EXPECT_EQ(Timer->GetCurrentTime(), 2000);
}

INSTANTIATE_TEST_SUITE_P(
    Counters, IntervalTimerTest,
    ::testing::Values(
        // Nanosecond counter, after years of uptime: scaling must not overflow.
        TTimerCase{"PerformanceNs", 1'000'000, 100'000'000'000'000'000LL,
                   [](TTime::TClock clock) {
                     // The clock starts at 1e17 ticks; multiplying that by 1000 before dividing
                     // would give 1e20, past the int64 limit of about 9.2e18.
                     return std::make_unique<TPerformanceTime>(std::move(clock), 1'000'000'000);
                   }},
        TTimerCase{"Performance10MHz", 10'000, 5'000'000'000LL,
                   [](TTime::TClock clock) {
                     // 10'000'000 ticks a second is 10'000 a millisecond, matching TicksPerMs.
                     return std::make_unique<TPerformanceTime>(std::move(clock), 10'000'000);
                   }},
        TTimerCase{"TickCount", 1, 86'400'000LL,
                   [](TTime::TClock clock) {
                     // A tick count already in milliseconds, starting one day in, at 86'400'000.
                     return std::make_unique<TTickCountTime>(std::move(clock));
                   }}),
    [](const auto& info) { return std::string(info.param.Name); });

TEST(IntervalTimerInstanceTest, CreateInstancePrefersThePerformanceCounter) {
  auto timer = TTime::CreateInstance();
  ASSERT_NE(dynamic_cast<TPerformanceTime*>(timer.get()), nullptr);
  // A new timer is over time at once even for an interval of 0.
  EXPECT_TRUE(timer->OverTime(0));
  timer->SetStartPoint();
  EXPECT_GT(timer->StartTime(), 0);
  EXPECT_GE(timer->GetCurrentTime(), 0);
  // Right after SetStartPoint an hour-long interval cannot have passed on the real clock.
  EXPECT_FALSE(timer->OverTime(3'600'000));
}

TEST(IntervalTimerInstanceTest, TickCountTimerReadsARunningClock) {
  TTickCountTime timer;
  timer.SetStartPoint();
  EXPECT_GT(timer.StartTime(), 0);
  EXPECT_FALSE(timer.OverTime(3'600'000));
}

}  // namespace
